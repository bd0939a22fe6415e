/*
 * Brings a unit to an opponent and keeps it fighting while the opponent can be reached. OnBegin
 * attacks, approaches or turns a muzzle, depending on the unit. During an approach Update checks
 * the reach every few steps and follows the moving target. OnChildFinished decides between another
 * attack, a new start and the end, with OnAttackEnded holding the rules for each side.
 */
#include "UnitStates/UnitAttackUnit.h"

#include <algorithm>

#include "UnitStates/UnitGuardTower.h"
#include "krenn/kMath.h"
#include "units/gUnit.h"
#include "world/gPathNode.h"

namespace {

constexpr int STEPS_PER_REACH_CHECK = 3;
constexpr double APPROACH_TOLERANCE = 5;

// A neighbour is always within reach, however long the edge. This keeps units on two different paths, one
// above the other, from trading blows.
bool IsWithinReach(const gPathNode* node, const gPathNode* target, double reach) {
    // Walks the path with a shrinking reach. With a reach of 50 and edges of 20 and 20, it has 30
    // left after the first and 10 after the second, and any neighbour of that node still counts.
    // The recursion follows edges from Node1 to Node2 only, while a direct neighbour counts in
    // both directions.
    return std::ranges::any_of(node->Edges, [&](const gPathEdge* edge) {
        return edge->ContainsNode(target) || (edge->Node1 == node && edge->Length < reach &&
                                              IsWithinReach(edge->Node2, target, reach - edge->Length));
    });
}

const gPathNode* GetNearestNode(const gUnit& unit) {
    // The unit must be on an edge, as it is used here without a check.
    return unit.GetCurEdge()->GetClosestNode(unit.GetPosition().x, unit.GetPosition().y);
}

}  // namespace

void UnitAttackUnit::SetTarget(gUnit* target) {
    m_target = target;
    // The longer distance serves for this unit: 20 against an opponent's 35 makes 35, so it can
    // answer anyone who can strike it. The target must not be null here, although OnBegin accepts
    // that none was set.
    m_attackDistance = std::max(Stats()._attackDistance, target->GetCurUnitDesc()._attackDistance);
}

void UnitAttackUnit::OnBegin() {
    gUnit& unit = Unit();
    if (!m_target || !m_target->HasFooting() || !unit.GetCurEdge()) return Finish();

    if (!unit.IsRangedGarrison()) {
        if (CanAttack()) {
            DoAttack();
        } else {
            Approach();
        }
    } else if (unit.IsSiege()) {
        m_rotateMuzzle.SetTarget(m_target);
        SetChild(&m_rotateMuzzle);
    } else {
        SetChild(nullptr);
        DoAttack();
    }
    ClearInterrupt();
    // Gives a new approach the full number of steps before its first check.
    m_counter = STEPS_PER_REACH_CHECK;
}

void UnitAttackUnit::Update() {
    if (IsTargetGone() || m_target->HasStateFlag(UNITSTATE_INVISIBLE)) return Finish();

    // An interrupt is acted on here only during the approach; an attack under way is completed,
    // and OnChildFinished ends the state after it.
    if (ChildIs(m_gotoEdgePoint)) {
        if (Interrupted()) return Finish();
        if (--m_counter <= 0) {
            m_counter = STEPS_PER_REACH_CHECK;
            if (CanAttack()) {
                // Must come before DoAttack: replacing the approach can report it as finished, and
                // the flag then leads OnChildFinished to its empty branch instead of to Finish.
                m_gotoEdgePoint.Interrupt();
                DoAttack();
            } else {
                AimApproach();
            }
        }
    }
    BasicUpdate();
}

void UnitAttackUnit::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    // Comes first because the branches below use the target without checking it.
    if (IsTargetGone() || Interrupted()) {
        m_target = nullptr;
        Finish();
    } else if (child == &m_rotateMuzzle && child->Finished()) {
        DoAttack();
    } else if (Unit().IsRangedGarrison()) {
        // A tower unit fires one shot, and also stops here if its muzzle did not finish turning.
        Finish();
    } else if (child == &m_attack) {
        OnAttackEnded();
    } else if (m_gotoEdgePoint.Interrupted()) {
        // An attack is taking the approach's place.
    } else if (m_gotoEdgePoint.IsArrived()) {
        // The target may have moved on since the point was last set, so arriving does not prove
        // that it is in reach.
        AttackOrCloseIn(CanAttack());
    } else {
        Finish();
    }
}

void UnitAttackUnit::OnAttackEnded() {
    gUnit& unit = Unit();
    if (unit.GetParty() == PARTY_PLAYER) {
        AttackOrCloseIn(CanAttack());
    } else if (!unit.IsMelee()) {
        // A ranged enemy does not pursue: once the target is out of range the state ends.
        if (!IsInRangedAttackDistance()) return Finish();
        DoAttack();
    } else {
        // An enemy on the march has somewhere to be, and stays only for an opponent that fights back.
        if (m_target->GetAttackTarget() != &unit && !unit.IsInState<UnitGuardTower>()) return Finish();
        AttackOrCloseIn(IsInMeleeReach());
    }
}

void UnitAttackUnit::AttackOrCloseIn(bool bInReach) {
    if (bInReach) {
        DoAttack();
    } else {
        // Runs OnBegin again, which sets up a new approach if the target is still too far off.
        BeginAgain();
    }
}

void UnitAttackUnit::Approach() {
    AimApproach();
    SetChild(&m_gotoEdgePoint);
}

void UnitAttackUnit::AimApproach() {
    // The edge is used without a check, so callers first make sure that the target has its
    // footing.
    gPathEdge* edge = m_target->GetCurEdge();
    const Vec2 position = m_target->GetPosition();
    m_gotoEdgePoint.SetTarget(edge, edge->GetClosestLocalPoint(position.x, position.y), true,
                              APPROACH_TOLERANCE);
}

// Replacing the child can drop the target.
void UnitAttackUnit::DoAttack() {
    gUnit& unit = Unit();
    m_attack.SetTarget(m_target);
    SetChild(&m_attack);
    // The target learns of its attacker only from player units outside towers, and only if it is
    // not flying.
    if (m_target && unit.GetParty() == PARTY_PLAYER && !unit.IsRangedGarrison() && !m_target->IsFlying()) {
        m_target->SendMessage(MSG_ENGAGE, &unit);
    }
}

bool UnitAttackUnit::IsTargetGone() const {
    return !m_target || m_target->IsDeadOrDeleted() || !m_target->HasFooting();
}

bool UnitAttackUnit::IsInAttackDistance() const {
    return Unit().IsMelee() ? IsInMeleeReach() : IsInRangedAttackDistance();
}

bool UnitAttackUnit::IsInMeleeReach() const {
    // The order matters: the cheap distance check spares most path searches, and the footing is
    // checked before the nearest node is looked up on the unit's edge.
    return IsInMeleeAttackDistance() && Unit().HasFooting() &&
           IsWithinReach(GetNearestNode(Unit()), GetNearestNode(*m_target), m_attackDistance);
}

bool UnitAttackUnit::IsInMeleeAttackDistance() const {
    const Vec2 gap = m_target->GetFeet() - Unit().GetFeet();
    // Sideways and vertical gaps have limits of their own, so the reach is a box around the feet
    // and not a circle.
    return std::abs(gap.x) <= m_attackDistance && std::abs(gap.y) <= MELEE_ATTACK_MAXYDIST;
}

bool UnitAttackUnit::IsInRangedAttackDistance() const {
    return Unit().SqDistance(*m_target) <= kMath::Squared(Stats().AttackRadius);
}

bool UnitAttackUnit::CanAttackRoom() const {
    return gUnit::CanReachRoom(Unit().GetCurMapEdge(), m_target->GetCurMapEdge());
}
