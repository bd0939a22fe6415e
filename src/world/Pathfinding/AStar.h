#pragma once

#include <vector>

#include "world/Pathfinding/gPathfindingNode.h"
#include "world/gPathNode.h"

// Best-first searches over the path graph. Costs are whole pixels, the fraction dropped at every edge. A
// search keeps its notes in the nodes and wipes them when it ends, so one cannot be started from inside
// another. The graphs have some dozens of nodes, for which scanning the open list beats keeping a heap.
class AStar {
public:
    // The cheapest route over the edges that the mask allows, if it is shorter than `maxDistance`.
    static Route FindPath(gPathNode* start, gPathNode* goal, EdgeMask mask, double maxDistance);
    // The node at exactly this point among all that can be reached, or null.
    static gPathNode* FindNodeAt(gPathNode* start, Vec2 point);

    // Bit k of the mask lets edges of type k through. An edge of no known type needs the top bit.
    static constexpr bool MaskAllows(EdgeMask mask, EdgeType type) {
        constexpr int UNKNOWN_TYPE_BIT = 31;
        return (mask & EDGEEXBIT_LIMB) != 0 ||
               (mask >> (type == EDGE_UNKNOWN ? UNKNOWN_TYPE_BIT : type) & 1) != 0;
    }

private:
    using SearchState = gPathNode::SearchState;

    AStar(gPathNode& start, int estimate);
    ~AStar() { ResetNodes(); }

    // Each throws if the node is not where it has to be.
    void AddToOpenedList(gPathNode& node);
    void RemoveFromOpenedList(gPathNode& node);
    void AddToClosedList(gPathNode& node);
    // The open node with the lowest total, the newest among equals. Null when none is left.
    gPathNode* GetCheapestOpenedNode() const;
    // Moves the cheapest open node to the closed list and returns it.
    gPathNode* CloseCheapest();
    // Returns whether this way to the node is the first or the best so far.
    template <class Estimate>
    bool ProcessNeighbour(gPathNode& node, gPathNode& parent, gPathEdge& edge, Estimate estimate);
    static Route RouteTo(gPathNode& goal);
    // Leaves every node that the search reached as it was before.
    void ResetNodes();
    static void ResetNode(gPathNode& node) { node.m_search = {}; }

    std::vector<gPathNode*> m_openedList;  // oldest first
    std::vector<gPathNode*> m_closedList;
};
