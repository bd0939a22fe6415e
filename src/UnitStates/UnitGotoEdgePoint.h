#pragma once

#include "UnitStates/UnitTravel.h"
#include "world/Pathfinding/gPathfindingNode.h"

class gLimb;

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

    void OnBegin() override;
    void OnEnd() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;
    void Think() override;

private:
    // Along the path; on the last leg, to the target point itself; or nowhere new until the next think has
    // planned the way to the edge that the target has moved to.
    enum class Heading { Path, Target, NewEdge };

    bool GiveUpIfTargetIsGone();
    void PlanPath();
    bool StandsOnFirstStretch(const Route& path) const;
    bool StraysTooFar(const Route& path) const;
    void StartNextLeg();
    void StartLeg(gPathEdge* nextEdge, gPathNode* node);
    // The legs are aimed in the coordinates of the unit's clip's parent.
    void AimWalk(Vec2 point);
    void AimClimb(Vec2 point);
    Vec2 InLane(Vec2 point) const;
    Vec2 InClipParent(const gLimb* limb, Vec2 point) const;
    double GetLegTolerance() const { return m_heading == Heading::Target ? m_tolerance : MOVEMENT_PRECISION; }

    gPathEdge* m_targetEdge = nullptr;
    gPathNode* m_legEnd = nullptr;
    Vec2 m_targetPos;  // in the coordinates of the target edge's nodes
    double m_tolerance = MOVEMENT_PRECISION;
    Heading m_heading = Heading::Path;
    bool m_bOffset = true;
    bool m_bDistanceCheck = true;
};
