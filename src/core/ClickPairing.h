#pragma once

#include <functional>

#include "platform/Clock.h"
#include "platform/Lifetime.h"

class gActor;

// Pairs the presses and releases of a battle into clicks. A release is held back DOUBLE_CLICK_MS: with no
// press in that time it is a single click; after a press, the next release is a double click, delivered at
// once, and the release held back is never delivered on its own.
class ClickPairing {
public:
    static constexpr double DOUBLE_CLICK_MS = 150;

    // The actor under the pointer at the release that began the pending click.
    gActor* GetClickedActor() const { return m_clickedActor; }
    // A release has come, and its click is not yet told.
    bool IsPending() const { return m_state != State::NonePending; }

    void Press();
    // `single` runs DOUBLE_CLICK_MS after a first release, unless a press comes first; `second` runs at once
    // on the release that follows a first one. Either way the click ends with it.
    void Release(gActor* underPointer, const Lifetime& owner, std::function<void()> single,
                 const std::function<void()>& second);
    // A release the battle does not take still ends a double click; a single click held back keeps its timer.
    void IgnoreRelease();
    // Forgets the pending click; a timer that runs still fires.
    void Forget();

private:
    enum class State {
        NonePending,
        ReleaseWaiting,   // the timer runs
        SecondPressSeen,  // the timer is cancelled, and the next release is the second click
    };

    void End();

    State m_state = State::NonePending;
    gActor* m_clickedActor = nullptr;
    TimerId m_clickTimeoutId = 0;
};
