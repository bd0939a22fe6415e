#include "UnitStates/UnitDead.h"

#include <algorithm>

#include "units/gUnit.h"

void UnitDead::OnBegin() {
    Movie().SetSpeed(1);
    KeepDying();
    Halt();
    m_fadeDelay = 0;
}

void UnitDead::Update() {
    if (m_fadeDelay > 0) {
        Movie().alpha = std::max(Movie().alpha - FADEOUT_SPEED, 0.0);
        if (CountDown(m_fadeDelay)) Unit().bDelete = true;
    } else if (Unit().GetCurrentAnim() == ANIM_DEAD_END) {
        m_fadeDelay = FADE_DURATION;
    } else {
        KeepDying();  // a state that was starting when the unit died may have taken the clip since
    }
}

// A body that has landed from a fall is already lying down.
void UnitDead::KeepDying() {
    if (Unit().GetCurrentAnim() == ANIM_DEAD) {
        Unit().StartAnim();
    } else if (Unit().GetCurrentAnim() != ANIM_DEAD_END) {
        Unit().PlayAnim(ANIM_DEAD);
    }
}
