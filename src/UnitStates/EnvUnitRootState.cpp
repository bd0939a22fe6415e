/*
 * Adds an idle wobble to the root state, driven by one timer that Update counts down. Wobble saves
 * the rotation, applies a run of random tilts and then restores what it saved before the long
 * pause.
 */
#include "UnitStates/EnvUnitRootState.h"

#include "engine/vrMovie.h"
#include "krenn/kMath.h"

namespace {

constexpr double STILL_SECONDS = 6;
constexpr double TILT_SECONDS = 0.1;
constexpr double MAX_TILT = 6;
constexpr int NUM_TILTS = 9;

}  // namespace

EnvUnitRootState::EnvUnitRootState(gUnit& unit, bool bWobbles) : UnitRootState(unit), m_bWobbles(bWobbles) {
    if (bWobbles) m_timer = kMath::RandomRange(0, STILL_SECONDS);
}

void EnvUnitRootState::SetChild(AIState* child) {
    UnitRootState::SetChild(child);
    // Whatever is passed as the child, the wobble is off from here on, as nothing turns it on
    // again.
    m_bWobbles = false;
}

void EnvUnitRootState::Update() {
    if (m_bWobbles && CountDown(m_timer)) Wobble();
    BasicUpdate();
}

void EnvUnitRootState::Wobble() {
    if (m_wobbleState == 0) {
        m_restRotation = Movie().Rotation();
        m_wobbleState = 1;
    } else if (m_wobbleState <= NUM_TILTS) {
        // Tilts start from the saved rotation, not the current one, so they do not add up: a rest
        // of 10 degrees stays between 4 and 16.
        Movie().SetRotation(m_restRotation + kMath::RandomRange(-MAX_TILT, MAX_TILT));
        m_timer = TILT_SECONDS;
        ++m_wobbleState;
    } else {
        Movie().SetRotation(m_restRotation);
        m_timer = STILL_SECONDS;
        m_wobbleState = 0;
    }
}
