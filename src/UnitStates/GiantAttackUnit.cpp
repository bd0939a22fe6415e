/*
 * Runs one attack as blend, clip and blend, with the same child state for both blends.
 * m_bAttackFinished tells OnChildFinished which blend has ended: after the first the clip simply
 * plays on, after the second the state finishes and the cooldown starts.
 */
#include "UnitStates/GiantAttackUnit.h"

#include "giants/gGiant.h"

void GiantAttackUnit::OnBegin() {
    m_bAttackFinished = false;
    m_interpolate.SetTarget(m_attackDesc->Name);
    SetChild(&m_interpolate);
    if (fnAttackStarted) fnAttackStarted(*Unit().AsGiant(), m_attackDesc->Name);
}

void GiantAttackUnit::Update() {
    // A child here means that a blend is still running, and the flag keeps the blend back from
    // being started twice.
    const bool bPlaying = !m_bAttackFinished && !GetChild();
    if (bPlaying && Unit().GetCurrentAnim() == m_attackDesc->Name + "_end") {
        m_bAttackFinished = true;
        m_interpolate.SetTarget(ANIM_WALK);
        SetChild(&m_interpolate);
    }
    UnitState::Update();
}

// The end of either blend has already set its label playing.
void GiantAttackUnit::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    if (m_bAttackFinished) {
        Finish();
        Unit().StartAttackCooldown();
    }
}
