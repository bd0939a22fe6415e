#pragma once

#include "UnitStates/UnitSwing.h"

// Climbs in a straight line to a point, given in the coordinates of the clip's parent. When a limb tilts too
// far, the player's units hang on and swing, and all others fall.
class UnitClimbTo final : public UnitState {
public:
    using UnitState::UnitState;

    void SetTarget(Vec2 point, double tolerance = 5);
    bool IsArrived() const { return m_bArrived; }
    Vec2 GetTargetPos() const { return m_target; }

    void OnBegin() override;
    void OnEnd() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;

private:
    UnitSwing m_swing{Unit()};
    Vec2 m_target;
    double m_tolerance = 5;
    bool m_bArrived = false;
    bool m_bOnLimb = false;
};
