/*
 * While the unit is attached, the end of another child sends it back to its seat, a point on a
 * limb's edge; otherwise the inherited waypoint following decides.
 */
#include "UnitStates/UnitRiding.h"

#include "units/gUnit.h"

void UnitRiding::SetPosition(Vec2 point, gPathEdge* limbEdge) {
    m_seat = {point, limbEdge};
    if (Unit().GetCurEdge() != limbEdge) GoToSeat();
}

void UnitRiding::OnBegin() {
    if (!Unit()._bAttached) UnitFollowWaypoint::OnBegin();
}

void UnitRiding::OnChildFinished(AIState* child) {
    if (!Unit()._bAttached) return UnitFollowWaypoint::OnChildFinished(child);
    UnitState::OnChildFinished(child);
    // The walk to the seat must not restart itself when it ends.
    if (child != &m_gotoEdgePoint) GoToSeat();
}

void UnitRiding::Update() {
    if (!LeaveWithGiant()) UnitFollowWaypoint::Update();
}

void UnitRiding::GoToSeat() {
    m_gotoEdgePoint.SetTarget(m_seat.Edge, m_seat.Point, true);
    SetChild(&m_gotoEdgePoint);
}
