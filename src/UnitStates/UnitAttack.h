#pragma once

#include "UnitStates/UnitState.h"

// One blow or shot at a unit or a giant. It ends with the swing, or when the projectile has landed, and at
// once if the attacker is not ready.
class UnitAttack final : public UnitState {
public:
    explicit UnitAttack(gUnit& unit);

    void SetTarget(gUnit* target) { m_target = target; }

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;

private:
    bool AttacksStanding() const;
    void Strike();
    int RollDamage();
    bool RollInstantKill();
    void PlayAttackSound();

    std::size_t _iAttackSound;
    gUnit* m_target = nullptr;
    bool m_bHit = false;
    bool m_bAttacking = false;
};
