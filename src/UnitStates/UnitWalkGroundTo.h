#pragma once

#include "UnitStates/UnitState.h"

// Walks in a straight line to a point, given in the coordinates of the clip's parent. The point may be moved
// on the way.
class UnitWalkGroundTo final : public UnitState {
public:
    using UnitState::UnitState;

    void SetTarget(Vec2 point, double tolerance = 5);
    // Without it, a walk that arrives hands its stride on to the next one.
    void SetStopOnArrival(bool bStop) { m_bStopOnArrival = bStop; }
    bool IsArrived() const { return m_bArrived; }
    Vec2 GetTargetPos() const { return m_target; }

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;

private:
    void Steer();

    Vec2 m_target;
    double m_tolerance = 5;
    bool m_bArrived = false;
    bool m_bStopOnArrival = true;
};
