#pragma once

#include <functional>

#include "world/gPathNode.h"

class gLimb;

// A path node on a giant. Its Position is in its limb's coordinates, so the graph moves with the animation
// and nothing has to be updated.
class gLimbNode : public gPathNode {
public:
    using LimbFilter = std::function<bool(const gLimb&)>;

    using gPathNode::gPathNode;

    gLimb* Limb = nullptr;  // stays readable after the giant is gone

    Vec2 GetWorldPosition() const override;
    bool IsLimbNode() const override { return true; }

    // The limb that a node lies on; null for any other node, and for none.
    static gLimb* LimbOf(const gPathNode* node) {
        return node && node->IsLimbNode() ? static_cast<const gLimbNode*>(node)->Limb : nullptr;
    }

    // Both are false for no edge.
    static bool IsLimbEdge(const gPathEdge* edge) { return edge && edge->IsLimbEdge(); }
    static bool IsMapToLimbEdge(const gPathEdge* edge) { return edge && edge->IsMapToLimbEdge(); }

    // Visits each edge ahead of this node once, depth first, and goes on only into the limbs allowed.
    void WalkEdges(const LimbFilter& mayEnter, const std::function<void(gPathEdge&)>& visit) const;

    // The one of those edges that is nearest to a point of the world; null if there are none.
    gPathEdge* FindClosestEdge(Vec2 point, const LimbFilter& mayEnter) const;
};
