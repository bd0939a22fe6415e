/*
 * Counts frames and works out the time from the count, so rounding errors do not pile up: frame 3
 * is at 100 ms. After and Every share Add, which notes the due time and a ticket from the owner;
 * Advance drops timers whose ticket is no longer valid, then fires those due.
 */
#include "platform/Clock.h"

#include <algorithm>

namespace {

// A timer of exactly one frame must not miss it by a rounding error.
constexpr double TOLERANCE_MS = 1e-6;

}  // namespace

double Clock::Milliseconds() {
    return static_cast<double>(Get().m_frame) * 1000 / FRAME_RATE;
}

TimerId Clock::After(double milliseconds, const Lifetime& owner, std::function<void()> callback) {
    return Get().Add(milliseconds, false, owner, std::move(callback));
}

TimerId Clock::Every(double milliseconds, const Lifetime& owner, std::function<void()> callback) {
    return Get().Add(milliseconds, true, owner, std::move(callback));
}

void Clock::Cancel(TimerId id) {
    std::erase_if(Get().m_timers, [id](const Timer& timer) { return timer.id == id; });
}

TimerId Clock::Add(double milliseconds, bool bRepeats, const Lifetime& owner,
                   std::function<void()> callback) {
    m_timers.push_back({++m_lastId, Milliseconds() + milliseconds, milliseconds, bRepeats, owner.MakeTicket(),
                        std::move(callback)});
    return m_lastId;
}

void Clock::Advance() {
    ++m_frame;
    std::erase_if(m_timers, [](const Timer& timer) { return !timer.owner.IsValid(); });

    std::vector<std::pair<double, TimerId>> due;
    for (const Timer& timer : m_timers) {
        if (timer.due <= Milliseconds() + TOLERANCE_MS) due.emplace_back(timer.due, timer.id);
    }
    // Ids rise, so timers due at the same time fire in the order they were added.
    std::ranges::sort(due);

    // A callback may add and cancel timers, so each one is looked up afresh.
    for (const auto& entry : due) {
        const auto timer = std::ranges::find(m_timers, entry.second, &Timer::id);
        if (timer == m_timers.end() || !timer->owner.IsValid()) continue;
        // A copy, since the erase below, or a callback that cancels its own timer, would destroy
        // the function before it has finished.
        const auto callback = timer->callback;
        if (timer->bRepeats) {
            // Counts on from the due time, not from now: a 50 ms timer begun at frame 0 fires at
            // frames 2, 3 and 5.
            timer->due += timer->period;
        } else {
            m_timers.erase(timer);
        }
        callback();
    }
}
