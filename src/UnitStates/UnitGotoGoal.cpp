/*
 * Sends the unit to goal node 0 through m_gotoNode and, once it arrives, sets it walking on past
 * that node until it is off the map, where the state finishes and the unit is marked for deletion.
 * Fights and throws take the walk's place as the child; when one of them ends, the state begins
 * again and aims at the goal afresh.
 */
#include "UnitStates/UnitGotoGoal.h"

#include "UnitStates/GiantAttackUnit.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "world/gMap.h"

UnitGotoGoal::UnitGotoGoal(gUnit& unit) : UnitState(unit) {
    if (unit.AsGiant()) m_giantAttack = std::make_unique<GiantAttackUnit>(unit);
}

UnitGotoGoal::~UnitGotoGoal() = default;

void UnitGotoGoal::OnBegin() {
    if (m_bWalkingOff) return;
    m_gotoNode.SetTarget(IGame::Game()->GetMap()->GetGoalNode(0));
    SetChild(&m_gotoNode);
}

void UnitGotoGoal::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    gUnit& unit = Unit();
    if (unit.IsDeadOrDeleted()) return Finish();
    if (child != &m_gotoNode) return BeginAgain();
    // A walk cut short by a fight or a throw has not finished, and must not count as reaching the
    // goal.
    if (!child->Finished()) return;

    m_bWalkingOff = true;
    unit.WalkOffPast(m_gotoNode.GetTargetNode());
    if (gUnit::fnUnitReachedGoal) gUnit::fnUnitReachedGoal(unit);
}

void UnitGotoGoal::Update() {
    BasicUpdate();
    if (m_bWalkingOff && Unit().IsOffMap()) {
        Finish();
        Unit().bDelete = true;
    }
}

bool UnitGotoGoal::SendMessage(const UnitMessage& message) {
    if (message.Id == MSG_ENGAGE) return OnEngaged(*message.Get<gUnit*>());
    if (message.Id == MSG_THROWUNIT) {
        m_thrown.SetForce(message.Get<ThrowForce>());
        // A unit already in a throw gets the new force without that state being started over.
        if (!ChildIs(m_thrown)) SetChild(&m_thrown);
    }
    return false;
}

bool UnitGotoGoal::OnEngaged(gUnit& engager) {
    if (m_bWalkingOff || ChildIs(m_attackUnit, m_thrown)) return false;

    const gGiant* giant = Unit().AsGiant();
    if (!giant) {
        m_attackUnit.SetTarget(&engager);
        SetChild(&m_attackUnit);
    } else if (const gGiantAttackDesc* attack = giant->SelectAttack(engager);
               attack && !ChildIs(*m_giantAttack)) {
        m_giantAttack->SetAttackDesc(attack);
        SetChild(m_giantAttack.get());
    }
    return true;
}
