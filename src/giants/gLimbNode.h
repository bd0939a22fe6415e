#pragma once

#include "world/gPathNode.h"

class gLimb;

// A path node on a giant. Its Position is in its limb's coordinates, so the graph moves with the animation
// and nothing has to be updated.
class gLimbNode : public gPathNode {
public:
    gLimb* Limb = nullptr;

    Vec2 GetWorldPosition() const override;

    // The limb that a node lies on; null for any other node, and for none.
    static gLimb* LimbOf(const gPathNode* node);

    // Both are false for no edge.
    static bool IsLimbEdge(const gPathEdge* edge);
    static bool IsMapToLimbEdge(const gPathEdge* edge);
};
