#pragma once

#include "UnitStates/UnitClimbTo.h"
#include "UnitStates/UnitWalkGroundTo.h"

class gEdgeToGiant;
class gLimbNode;

// Takes a unit from the map onto a giant: to the edge that the limb touches, along it to the limb, and onto
// the limb once the unit stands inside its shape. If it gives up, it finishes interrupted.
class UnitClimbGiant final : public UnitState {
public:
    using UnitState::UnitState;

    void SetPathEdge(gEdgeToGiant* helperEdge);

    void OnBegin() override;
    void OnEnd() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;

private:
    Vec2 FindContactPoint() const;
    void ApproachLimb();
    void GiveUp();

    UnitWalkGroundTo m_walk{Unit()};
    UnitClimbTo m_climb{Unit()};
    gEdgeToGiant* m_helperEdge = nullptr;
    gLimbNode* m_limbNode = nullptr;
    double m_waitTimer = 0;
    bool m_bClimbingOn = false;
};
