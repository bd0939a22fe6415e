#pragma once

#include "UnitStates/UnitClimbGiant.h"
#include "UnitStates/UnitClimbOffGiant.h"
#include "world/gPathEdge.h"

// What the two states that follow a found path have in common: the sub-states for its legs, and the crossing
// between the map and a giant. The path itself is the unit's, and shrinks from the front as legs start.
class UnitTravel : public UnitState {
public:
    using UnitState::UnitState;

    bool IsArrived() const { return m_bArrived; }

protected:
    // Giants keep to walk edges.
    EdgeMask GetEdgeMask() const;

    // The edge that follows the path's first node.
    gPathEdge* GetNextEdge() const;
    void DropFirstEntry();
    void TakeOnCurEdge();

    // Makes the edge the one to take on, and starts climbing onto or off a giant if it leads to or from one.
    // At the end of a path such an edge has been crossed already, and the unit's own stands in for it.
    bool StartCrossing(gPathEdge* edge);
    bool IsCrossing(const AIState* leg) const { return leg == &m_climbGiant || leg == &m_climbOffGiant; }

    UnitWalkGroundTo m_walk{Unit()};
    UnitClimbTo m_climb{Unit()};
    gPathNode* m_curNode = nullptr;
    gPathEdge* m_curEdge = nullptr;  // the edge that the unit takes on when the running leg ends
    bool m_bArrived = false;

private:
    UnitClimbGiant m_climbGiant{Unit()};
    UnitClimbOffGiant m_climbOffGiant{Unit()};
};
