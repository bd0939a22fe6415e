/*
 * Both walks recurse from each start along the edges whose Node1 is the current node, and share
 * one visited set per call, so loops end and starts that meet are not walked twice.
 */
#include "world/PathWalk.h"

#include <unordered_set>

namespace {

using NodeSet = std::unordered_set<const gPathNode*>;

void WalkEdges(const gPathNode& node, NodeSet& visited, const std::function<bool(gPathEdge&)>& visit) {
    if (!visited.insert(&node).second) return;
    for (gPathEdge* edge : node.Edges) {
        if (edge->Node1 != &node) continue;
        // Leaves out the node's remaining edges too.
        if (!visit(*edge)) return;
        WalkEdges(*edge->Node2, visited, visit);
    }
}

void WalkNodes(gPathNode& node, NodeSet& visited, const std::function<bool(gPathNode&)>& visit) {
    if (visited.contains(&node) || !visit(node)) return;
    // Marked only once accepted, so a refused node can be offered again, and before the recursion,
    // so a loop cannot come back to it.
    visited.insert(&node);
    for (const gPathEdge* edge : node.Edges) {
        if (edge->Node1 == &node) WalkNodes(*edge->Node2, visited, visit);
    }
}

}  // namespace

void WalkForwardEdges(std::span<gPathNode* const> starts, const std::function<bool(gPathEdge&)>& visit) {
    NodeSet visited;
    for (const gPathNode* start : starts) WalkEdges(*start, visited, visit);
}

void WalkForwardNodes(std::span<gPathNode* const> starts, const std::function<bool(gPathNode&)>& visit) {
    NodeSet visited;
    for (gPathNode* start : starts) WalkNodes(*start, visited, visit);
}
