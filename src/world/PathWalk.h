#pragma once

#include <functional>
#include <span>

#include "world/gPathNode.h"

// Offers each edge that lies ahead of the starting nodes, depth first. When the visitor returns false, the
// walk goes no further from that edge's first node, but carries on elsewhere.
void WalkForwardEdges(std::span<gPathNode* const> starts, const std::function<bool(gPathEdge&)>& visit);

// Offers the starting nodes and those ahead of them, depth first. The walk does not go past a node that the
// visitor refuses, and may offer it again by another route.
void WalkForwardNodes(std::span<gPathNode* const> starts, const std::function<bool(gPathNode&)>& visit);
