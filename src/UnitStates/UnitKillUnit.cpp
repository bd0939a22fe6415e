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
    const bool bEndedByItself = child->Finished() && !m_bMishap;
    UnitState::OnChildFinished(child);
    if (!bEndedByItself) return;

    if (child == &m_attackUnit) {
        Finish();
    } else {
        BeginAgain();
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

// Were the order to finish as its fight is replaced, it would be dropped with the hero still in the air.
void UnitKillUnit::StartMishap(UnitState& mishap) {
    m_bMishap = true;
    SetChild(&mishap);
    m_bMishap = false;
}
