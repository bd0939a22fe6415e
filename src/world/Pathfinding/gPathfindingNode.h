#pragma once

#include <vector>

class gPathEdge;
class gPathNode;

// One step of a route.
struct gPathfindingNode {
    gPathNode* Node = nullptr;
    // The edge that leads here. The first step has the last edge by which the search left the start, which
    // need not be the route's, and none if the start is the goal.
    gPathEdge* Edge = nullptr;
    double Distance = 0;  // whole pixels from the start
};

// From the start to the goal; empty if there is no way.
using Route = std::vector<gPathfindingNode>;
