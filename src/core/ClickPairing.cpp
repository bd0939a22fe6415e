/*
 * Carries a click from idle through a held release to a second press. Both callbacks run before
 * End clears the state, so they can still read the clicked actor.
 */
#include "core/ClickPairing.h"

void ClickPairing::Press() {
    switch (m_state) {
    case State::NonePending: break;
    case State::ReleaseWaiting:
        Clock::Cancel(m_clickTimeoutId);
        m_state = State::SecondPressSeen;
        break;
    // Its release went elsewhere: this press has nothing to pair with.
    case State::SecondPressSeen: End(); break;
    }
}

void ClickPairing::Release(gActor* underPointer, const Lifetime& owner, std::function<void()> single,
                           const std::function<void()>& second) {
    // A release that arrives with no press while the timer runs also counts as the second; End
    // then cancels that timer.
    if (m_state != State::NonePending) {
        second();
        End();
        return;
    }
    m_state = State::ReleaseWaiting;
    m_clickedActor = underPointer;
    m_clickTimeoutId = Clock::After(DOUBLE_CLICK_MS, owner, [this, single = std::move(single)] {
        single();
        End();
    });
}

void ClickPairing::IgnoreRelease() {
    if (m_state == State::SecondPressSeen) End();
}

void ClickPairing::Forget() {
    m_state = State::NonePending;
    m_clickedActor = nullptr;
}

void ClickPairing::End() {
    Clock::Cancel(m_clickTimeoutId);
    Forget();
}
