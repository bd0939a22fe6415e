#pragma once

#include "UnitStates/UnitTravel.h"
#include "world/Pathfinding/gPathfindingNode.h"

// Takes a unit to a point on an edge, which may be on a giant. The target may move: a new point on the
// unit's own edge turns the running leg, and a new edge is planned for at the next think. It finishes without
// arriving when there is no way, or when the way would lead a garrison unit too far from its tower.
class UnitGotoEdgePoint final : public UnitTravel {
public:
    using UnitTravel::UnitTravel;

    // The point is in the coordinates of the edge's nodes: a limb's own, on a limb. With `bOffset` the unit
    // keeps to its lane and puts its feet there, rather than its middle.
    void SetTarget(gPathEdge* edge, Vec2 point, bool bOffset, double tolerance = 3);
    void EnableDistanceCheck(bool bEnable) { m_bDistanceCheck = bEnable; }
    void SetStopOnArrival(bool bStop) { m_bStopOnArrival = bStop; }
    gPathEdge* GetTargetEdge() const { return m_targetEdge; }
    Vec2 GetTargetPos() const { return m_targetPos; }

    void OnBegin() override;
    void OnEnd() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;
    void Think() override;

private:
    bool GiveUpIfTargetIsGone();
    void PlanPath();
    bool StandsOnFirstStretch(const Route& path) const;
    bool StraysTooFar(const Route& path) const;
    void StartNextLeg();
    void StartLeg(gPathEdge* nextEdge, gPathNode* node);
    void AimWalk(Vec2 point);
    void AimClimb(Vec2 point);
    Vec2 InLane(Vec2 point) const;
    double GetLegTolerance() const { return m_bToTarget ? m_tolerance : MOVEMENT_PRECISION; }

    gPathEdge* m_targetEdge = nullptr;
    gPathNode* m_legEnd = nullptr;
    Vec2 m_targetPos;
    double m_tolerance = MOVEMENT_PRECISION;
    bool m_bOffset = true;
    bool m_bDistanceCheck = true;
    bool m_bStopOnArrival = true;
    bool m_bToTarget = false;  // the running leg is the last
    bool m_bTargetChanged = false;
};
