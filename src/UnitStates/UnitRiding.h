#pragma once

#include "UnitStates/UnitFollowWaypoint.h"

// An enemy that rides on a giant's limb and returns to its seat after every fight. Once knocked off, it
// follows its route like any other.
class UnitRiding final : public UnitFollowWaypoint {
public:
    using UnitFollowWaypoint::UnitFollowWaypoint;

    // The seat, in the limb's coordinates. A unit that is not on that edge sets out for it at once.
    void SetPosition(Vec2 point, gPathEdge* limbEdge);

    void OnBegin() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;

private:
    void GoToSeat();

    UnitGotoEdgePoint m_gotoEdgePoint{Unit()};
    EdgePoint m_seat;
};
