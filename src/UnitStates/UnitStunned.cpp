/*
 * Stops the clip until the timer runs out, then resumes climbing or walking.
 */
#include "UnitStates/UnitStunned.h"

#include "units/gUnit.h"

void UnitStunned::OnBegin() {
    Unit().StopAnim();
}

void UnitStunned::OnEnd() {
    Unit().PlayAnim(Unit().IsClimbing() ? ANIM_CLIMB : ANIM_WALK);
}

void UnitStunned::Update() {
    if (CountDown(m_timer)) Finish();
}
