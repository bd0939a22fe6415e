#pragma once

#include "UnitStates/UnitState.h"

class Clip;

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
    Clip* GetMuzzle() const;
    void Strike(gUnit& target);
    int RollDamage();
    bool RollInstantKill(gUnit& target);
    void PlayAttackSound();

    std::size_t _iAttackSound;
    gUnit* m_target = nullptr;
    bool m_bStanding = true;  // or else it attacks while holding on
    bool m_bHit = false;
    bool m_bAttacking = false;
};
