/*
 * Walks the directed path graph depth first from a limb node, and finds the edge closest to a
 * point by measuring each edge on that walk.
 */
#include "giants/gLimbNode.h"

#include <algorithm>

#include "giants/gLimb.h"
#include "platform/Numbers.h"

namespace {

void Walk(const gPathNode& node, const gLimbNode::LimbFilter& mayEnter,
          const std::function<void(gPathEdge&)>& visit, std::vector<const gPathNode*>& seen) {
    seen.push_back(&node);
    for (gPathEdge* edge : node.Edges) {
        // A node also lists the edges that end at it; those belong to the walk of their first
        // node. With each node entered once, no edge comes up twice and loops end.
        if (edge->Node1 != &node) continue;
        visit(*edge);
        const gLimb* limb = gLimbNode::LimbOf(edge->Node2);
        // The filter is asked after the visit, so an edge into a forbidden limb is still reported.
        if (limb && mayEnter(*limb) && std::ranges::find(seen, edge->Node2) == seen.end()) {
            Walk(*edge->Node2, mayEnter, visit, seen);
        }
    }
}

}  // namespace

Vec2 gLimbNode::GetWorldPosition() const {
    return Limb->LocalToWorld(Position);
}

void gLimbNode::WalkEdges(const LimbFilter& mayEnter, const std::function<void(gPathEdge&)>& visit) const {
    std::vector<const gPathNode*> seen;
    Walk(*this, mayEnter, visit, seen);
}

gPathEdge* gLimbNode::FindClosestEdge(Vec2 point, const LimbFilter& mayEnter) const {
    gPathEdge* closest = nullptr;
    double closestSq = LARGEST_REAL;
    WalkEdges(mayEnter, [&](gPathEdge& edge) {
        const double distanceSq = edge.GetClosestPoint(point.x, point.y).SqDistance(point);
        if (distanceSq < closestSq) {
            closest = &edge;
            closestSq = distanceSq;
        }
    });
    return closest;
}
