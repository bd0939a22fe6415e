#pragma once

#include "UnitStates/UnitAttack.h"
#include "UnitStates/UnitGotoEdgePoint.h"
#include "UnitStates/UnitRotateMuzzle.h"

class gGiant;

// The attack on a giant's weak point. Melee units climb up to it, a ranged hero walks until it is in range,
// and a ranged garrison unit fires one shot from its tower. When the giant dies, the parent ends this state.
class UnitAttackGiant final : public UnitState {
public:
    using UnitState::UnitState;

    void SetTarget(gGiant* giant) { m_target = giant; }
    gGiant* GetTarget() const { return m_target; }
    bool IsInAttackRange() const;

    // Stops at once, unless the unit hangs or falls: then it stops when that is over.
    void SafeAbort();

    void OnBegin() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;
    void Think() override;

private:
    bool IsFreeShooter() const;
    bool CanRangeAttack() const;
    void DoAttack();

    UnitGotoEdgePoint m_gotoEdgePoint{Unit()};
    UnitAttack m_attack{Unit()};
    UnitRotateMuzzle m_rotateMuzzle{Unit()};
    UnitSwing m_swing{Unit()};
    gGiant* m_target = nullptr;
};
