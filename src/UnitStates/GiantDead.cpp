/*
 * Blends into the death pose, waits for its end label, then fades the clip and marks the unit for
 * deletion.
 */
#include "UnitStates/GiantDead.h"

#include <algorithm>

#include "giants/gGiant.h"

namespace {

constexpr double FADE_TIME = 4;

}  // namespace

void GiantDead::OnBegin() {
    m_interpolate.SetTarget(ANIM_DEAD);
    SetChild(&m_interpolate);
    m_fadeCounter = 0;
    Unit().SetVelocity({});
    if (const auto& script = Unit().AsGiant()->DeathCb) script();
}

void GiantDead::Update() {
    UnitState::Update();
    // Zero means that the fade has not begun. Once it has, the alpha is the share of time left: 1
    // second of 4 gives 0.25.
    if (m_fadeCounter != 0) {
        m_fadeCounter -= Time::fixedDeltaTime;
        Movie().alpha = std::max(m_fadeCounter / FADE_TIME, 0.0);
        if (m_fadeCounter <= 0) Unit().bDelete = true;
    } else if (Unit().GetCurrentAnim() == ANIM_DEAD_END) {
        m_fadeCounter = FADE_TIME;
    }
}
