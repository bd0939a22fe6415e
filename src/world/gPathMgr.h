#pragma once

#include <vector>

#include "platform/Numbers.h"
#include "platform/Rect.h"
#include "world/Pathfinding/gPathfindingNode.h"
#include "world/gPathEdge.h"
#include "world/gPathNode.h"

class Sprite;

// Answers questions about the battle's path graph. The ground is looked up in a grid that holds the layout's
// edges alone; the other queries walk the live graph, so they also reach towers and giants' limbs.
class gPathMgr {
public:
    static constexpr double CELL_SIZE = 50;

    void InitPathMgr(const Rect& bounds);
    // Also files every edge that can be reached from them.
    void SetEntryNodes(std::vector<gPathNode*> nodes);
    gPathNode* GetEntryNode(int index) const { return m_entryNodes.at(static_cast<std::size_t>(index)); }
    void Destroy();

    // Throws if the edge is in the grid already.
    void AddEdgeToGrid(gPathEdge* edge);
    void RemoveEdgeFromGrid(gPathEdge* edge);
    void UpdateEdgeInGrid(gPathEdge* edge);

    // The nearest walk edge at or below the point, or else the nearest above it in the cells from the point's
    // downwards. Null off the map and over a void.
    gPathEdge* GetGroundBelow(double x, double y, const EdgeFilter& filter = {}) const;
    gPathEdge* FindClosestEdge(double x, double y, const EdgeFilter& filter = {}) const;
    // The cheapest route that is shorter than `maxDistance`.
    Route FindPathToNode(gPathNode* start, gPathNode* goal, EdgeMask mask,
                         double maxDistance = LARGEST_REAL) const;
    // The node at exactly this point, or null.
    gPathNode* FindPathNodeAt(double x, double y) const;

    void DrawAllPaths(Sprite& container) const;

private:
    using gEdgeCell = std::vector<gPathEdge*>;

    bool IsInGrid(const gPathEdge* edge) const;
    void FileEdgesFrom(const gPathNode& node);

    std::vector<gPathNode*> m_entryNodes;
    std::vector<gPathEdge*> m_gridEdges;
    std::vector<gEdgeCell> m_edgeCells;  // row by row
    Rect m_bounds;
    int m_cellColumns = 0;
    int m_cellRows = 0;
};
