/*
 * Brings a unit to a giant's weak point and repeats the attack there. OnBegin picks the first
 * child: the walk, the turning of the muzzle or the shot itself. OnChildFinished chooses what
 * follows, Think lets a ranged unit shoot before its walk is over, and Update starts afresh when
 * no child is left. Each new blow goes through DoAttack.
 */
#include "UnitStates/UnitAttackGiant.h"

#include "UnitStates/UnitFalling.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "krenn/kMath.h"

void UnitAttackGiant::OnBegin() {
    // Otherwise a SafeAbort from an earlier run would end this one at its first finished child.
    ClearInterrupt();
    if (!m_target || m_target->bDelete) return Finish();

    if (!Unit().IsRangedGarrison()) {
        m_gotoEdgePoint.SetTarget(m_target->GetWeakPointEdge(), m_target->GetWeakPoint(), true);
        SetChild(&m_gotoEdgePoint);
    } else if (Unit().IsSiege()) {
        m_rotateMuzzle.SetTarget(m_target);
        SetChild(&m_rotateMuzzle);
    } else {
        DoAttack();
    }
}

void UnitAttackGiant::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    // This is where a SafeAbort that had to wait for a swing or a fall takes effect.
    if (Interrupted()) return Finish();
    if (Finished() || m_target->IsDeadOrDeleted()) return;

    gUnit& unit = Unit();
    // Asks whether the child really finished, since a turn that was cut short must not lead to a
    // shot.
    if (child == &m_rotateMuzzle && child->Finished()) {
        DoAttack();
    } else if (unit.IsRangedGarrison()) {
        Finish();
    } else if (child == &m_gotoEdgePoint) {
        if (m_gotoEdgePoint.IsArrived()) {
            DoAttack();
        } else if (unit.IsMelee()) {
            // A ranged unit that did not arrive gets no new child here; Update begins again once
            // it finds none.
            Finish();
        }
    } else if (child == &m_attack) {
        // A melee unit is already at the weak point and goes on striking. A ranged one checks
        // again, as the giant may have moved out of range.
        if (unit.IsMelee() || (IsInAttackRange() && CanRangeAttack())) {
            DoAttack();
        } else {
            BeginAgain();
        }
    }
}

void UnitAttackGiant::Update() {
    gUnit& unit = Unit();
    if (m_target->bDelete) {
        // The giant has walked off the map, and those that went after it are lost with it.
        Finish();
        // Heroes and tower units only lose their target; the others are deleted along with the
        // giant.
        if (unit.IsHero() || unit.IsRangedGarrison()) return;
        unit.bDelete = true;
        unit.GetRootState().GetChild()->Finish();
        return;
    }

    if (!GetChild()) {
        if (!m_target->IsDead()) BeginAgain();
    } else if (ChildIs(m_attack) && unit.AdjustSwing_()) {
        SetChild(&m_swing);
    }
    BasicUpdate();
}

void UnitAttackGiant::Think() {
    if (Interrupted()) return;
    const bool bBusy = ChildIs(m_attack) || IsInState<UnitSwing>();
    if (IsFreeShooter() && !bBusy && !m_target->IsDeadOrDeleted() && IsInAttackRange() && CanRangeAttack()) {
        DoAttack();
    }
    UnitState::Think();
}

void UnitAttackGiant::SafeAbort() {
    Interrupt();
    // While the unit hangs or falls just the interrupt flag is set, and OnChildFinished ends the
    // state later.
    if (!Unit().IsInState<UnitSwing>() && !Unit().IsInState<UnitFalling>()) Finish();
}

bool UnitAttackGiant::IsInAttackRange() const {
    // Compares squares, which saves a root, and the rim counts: an offset of (60, 80) is in range
    // for a radius of 100.
    return Unit().GetWorldPos().SqDistance(m_target->GetWorldWeakPoint()) <=
           kMath::Squared(Stats().AttackRadius);
}

bool UnitAttackGiant::IsFreeShooter() const {
    return !Unit()._tower && !Unit().IsMelee();
}

bool UnitAttackGiant::CanRangeAttack() const {
    const gPathEdge* edge = Unit().GetCurEdge();
    // On a limb of this very giant the rooms do not matter.
    if (gLimbNode::IsLimbEdge(edge) && Unit().GetLimb()->m_Owner == m_target) return true;
    return gUnit::CanReachRoom(edge, m_target->GetCurEdge());
}

void UnitAttackGiant::DoAttack() {
    if (IsFreeShooter()) Unit().FaceTowards(m_target->GetWorldWeakPoint());
    // Ends a running attack first, because its OnEnd clears its target and would wipe out the one
    // set next.
    SetChild(nullptr);
    m_attack.SetTarget(m_target);
    SetChild(&m_attack);
}
