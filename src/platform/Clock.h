#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Service.h"

// 0 is never the id of a timer.
using TimerId = std::uint64_t;

// The one clock behind timers and sound positions. It moves by whole frames and never looks at the wall,
// so a run without a window, however fast, behaves exactly like one that a player watches.
class Clock : public Service<Clock> {
public:
    static constexpr int FRAME_RATE = 30;
    static constexpr double SECONDS_PER_FRAME = 1.0 / FRAME_RATE;

    static double Milliseconds();

    // Timers fire between frames, at most once a frame, in the order in which they are due.
    static TimerId After(double milliseconds, const Lifetime& owner, std::function<void()> callback);
    static TimerId Every(double milliseconds, const Lifetime& owner, std::function<void()> callback);
    static void Cancel(TimerId id);

    // Moves on by one frame and fires the timers that are due.
    void Advance();

private:
    struct Timer {
        TimerId id;
        double due;
        double period;
        bool bRepeats;
        Lifetime::Ticket owner;
        std::function<void()> callback;
    };

    TimerId Add(double milliseconds, bool bRepeats, const Lifetime& owner, std::function<void()> callback);

    std::int64_t m_frame = 0;
    TimerId m_lastId = 0;
    std::vector<Timer> m_timers;
};
