/*
 * Moves a unit at climbing speed to a fixed point and reports through IsArrived whether it got
 * there. OnBegin sets the course and notes whether the climb is on a limb, since grip and tilt
 * matter only there. Update then watches for a fall, a swing or the arrival, and starting again
 * after a swing sets the course anew.
 */
#include "UnitStates/UnitClimbTo.h"

#include "giants/gLimbNode.h"
#include "units/gUnit.h"

void UnitClimbTo::SetTarget(Vec2 point, double tolerance) {
    m_target = point;
    m_tolerance = tolerance;
}

void UnitClimbTo::OnBegin() {
    Unit().KeepPlaying(Unit().IsFlying() ? ANIM_WALK : ANIM_CLIMB);
    MoveTo(m_target, Stats().ClimbSpeed);
    MatchAnimToSpeed();
    m_bArrived = false;
    m_bOnLimb = gLimbNode::IsLimbEdge(Unit().GetCurEdge());
}

void UnitClimbTo::OnEnd() {
    UnitState::OnEnd();
    Halt();
    Unit().StopAnim();
    Movie().SetSpeed(1);
}

void UnitClimbTo::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    BeginAgain();
}

void UnitClimbTo::Update() {
    gUnit& unit = Unit();
    // This comes before the child is looked at, so a unit that is swinging can lose its grip as
    // well.
    if (m_bOnLimb && !unit.HasGrip()) {
        unit.SendMessage(MSG_FALL);
        return;
    }

    if (!GetChild()) {
        if (m_bOnLimb && unit.AdjustSwing_()) {
            if (unit.GetParty() != PARTY_PLAYER) {
                unit.SendMessage(MSG_FALL);
                return;
            }
            SetChild(&m_swing);
        } else if (unit.GetPosition().SqDistance(m_target) <= m_tolerance * m_tolerance) {
            Halt();
            m_bArrived = true;
            Finish();
        } else if (unit.HavePassedPoint(m_target.x, m_target.y) || unit.GetVelocity().IsZero()) {
            MoveTo(m_target, Stats().ClimbSpeed);
        }
    }
    BasicUpdate();
}
