/*
 * Steers at the target anew on each update and finishes within the tolerance of it.
 */
#include "UnitStates/UnitWalkGroundTo.h"

#include "units/gUnit.h"

void UnitWalkGroundTo::SetTarget(Vec2 point, double tolerance) {
    m_target = point;
    m_tolerance = tolerance;
}

void UnitWalkGroundTo::OnBegin() {
    Steer();
    // A unit already there has finished in Steer and must not start walking.
    if (m_bArrived) return;
    Unit().KeepWalking();
    if (!Unit().AsGiant()) MatchAnimToSpeed();
}

void UnitWalkGroundTo::OnEnd() {
    // A walk that is cut short stops, whatever the setting.
    if (m_bStopOnArrival || !m_bArrived) {
        Halt();
        Unit().GotoAnim(ANIM_WALK);
    }
    Movie().SetSpeed(1);
}

void UnitWalkGroundTo::Update() {
    Steer();
}

void UnitWalkGroundTo::Steer() {
    m_bArrived = Unit().GetPosition().SqDistance(m_target) <= m_tolerance * m_tolerance;
    if (m_bArrived) {
        Finish();
    } else {
        MoveTo(m_target, Stats().Speed);
    }
}
