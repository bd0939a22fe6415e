#include "UnitStates/UnitKillUnit.h"

#include "giants/gGiant.h"
#include "krenn/kMath.h"

void UnitKillUnit::OnBegin() {
    gGiant* giant = m_target->AsGiant();
    if (Unit().IsDead() || m_target->IsDeadOrDeleted() || (giant && giant->_bDeleteSoon)) return Finish();

    if (giant) {
        m_attackGiant.SetTarget(giant);
        SetChild(&m_attackGiant);
    } else {
        m_attackUnit.SetTarget(m_target);
        SetChild(&m_attackUnit);
    }
}

void UnitKillUnit::OnChildFinished(AIState* child) {
    // Finishing because a fall or a throw takes over would cut that short, and leave the hero in the air.
    const bool bReplaced = !child->Finished();
    UnitState::OnChildFinished(child);
    if (bReplaced) return;

    if (child == &m_attackUnit) {
        Finish();
    } else {
        OnBegin();
    }
}

void UnitKillUnit::Think() {
    gUnit& hero = Unit();
    gUnit* target = m_target == m_attackUnit.GetTarget() ? m_target : nullptr;
    if (hero.IsMelee() && target && !target->IsDeadOrDeleted() &&
        hero.SqDistance(*target) <= kMath::Squared(Stats().AttackRadius)) {
        hero.HailIfLeaving(*target);
    }
    UnitState::Think();
}

bool UnitKillUnit::SendMessage(const UnitMessage& message) {
    if (Finished()) return false;  // about to be dropped, together with whatever it would start
    if (message.Id == MSG_FALL) {
        StartMishap(m_falling);
    } else if (message.Id == MSG_THROWUNIT) {
        m_thrown.SetForce(message.Get<ThrowForce>());
        if (!ChildIs(m_thrown)) StartMishap(m_thrown);
    } else {
        return false;
    }
    return true;
}

// The child may have finished a moment ago. Being told so now must not end the order either.
void UnitKillUnit::StartMishap(UnitState& mishap) {
    if (GetChild()) UnitState::OnChildFinished(GetChild());
    SetChild(&mishap);
}
