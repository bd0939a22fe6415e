#pragma once

#include "UnitStates/UnitAttack.h"
#include "UnitStates/UnitGotoEdgePoint.h"
#include "UnitStates/UnitRotateMuzzle.h"

// A fight with one unit. Whoever can move comes into reach and attacks until the target is gone; a ranged
// garrison unit fires one shot from where it stands. An interrupt ends the fight after the current attack.
class UnitAttackUnit final : public UnitState {
public:
    using UnitState::UnitState;

    void SetTarget(gUnit* target);
    gUnit* GetTarget() const { return m_target; }

    void OnBegin() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;

private:
    bool IsTargetGone() const;
    bool CanAttack() const { return IsInAttackDistance() && CanAttackRoom(); }
    bool IsInAttackDistance() const;
    bool IsInMeleeReach() const;
    bool IsInMeleeAttackDistance() const;
    bool IsInRangedAttackDistance() const;
    bool CanAttackRoom() const;

    void Approach();
    void AimApproach();
    void DoAttack();
    void AttackOrCloseIn(bool bInReach);
    void OnAttackEnded();

    UnitGotoEdgePoint m_gotoEdgePoint{Unit()};
    UnitAttack m_attack{Unit()};
    UnitRotateMuzzle m_rotateMuzzle{Unit()};
    gUnit* m_target = nullptr;
    double m_attackDistance = 0;
    int m_counter = 0;
};
