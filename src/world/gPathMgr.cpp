/*
 * Sorts path edges into square cells by where their ends lie, and answers queries for ground,
 * nearest edge, node and route. InitPathMgr has to come first, because an edge filed before the
 * cells exist is listed in m_gridEdges but stands in no cell. SetEntryNodes then files what can be
 * reached from the entries, and AddEdgeToGrid, RemoveEdgeFromGrid and UpdateEdgeInGrid keep that
 * list and the cells in step. The nodes and edges are held by plain pointers and are not freed
 * here.
 */
#include "world/gPathMgr.h"

#include <algorithm>
#include <stdexcept>

#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "krenn/kUtil.h"
#include "krenn/kVecUtil.h"
#include "platform/display/Clip.h"
#include "platform/display/Graphics.h"
#include "world/PathWalk.h"
#include "world/Pathfinding/AStar.h"

namespace {

// The fraction is dropped toward zero, so the first cell also takes in what lies just before it.
int CellIndex(double position, double gridStart) {
    // In a grid that starts at 0, a position of 120 gives cell 2 and -49 gives cell 0, while -50
    // gives -1, which callers have to clamp or reject.
    return ToInt((position - gridStart) / gPathMgr::CELL_SIZE);
}

bool SpansX(const gPathEdge& edge, double x) {
    // Both ends count, so at a node where two edges meet, each of them spans its x. A vertical
    // edge spans a single x.
    const auto [left, right] = std::minmax(edge.Node1->Position.x, edge.Node2->Position.x);
    return x >= left && x <= right;
}

// A drop is how far below the point an edge lies. Any ground beneath beats any overhead.
bool IsBetterGround(double drop, double bestDrop) {
    // With a best drop of -5, a drop of 200 wins because it is beneath; after that 40 beats 200.
    // Among edges overhead, -5 beats -30. An equal drop does not replace the edge found first.
    return drop >= 0 ? bestDrop < 0 || drop < bestDrop : drop > bestDrop;
}

void DrawEdge(Graphics& graphics, const gPathEdge& edge) {
    constexpr double NODE_RADIUS = 5;
    constexpr double AXIS_LENGTH = 10;
    const Rgb color = edge.Type == EDGE_WALK ? 0x00FF00 : edge.Type == EDGE_CLIMB ? 0x0000FF : 0x000000;
    const Stroke stroke{1, color};
    const Vec2 from = edge.Node1->GetWorldPosition();
    const Vec2 to = edge.Node2->GetWorldPosition();
    graphics.DrawCircle(from, NODE_RADIUS, {}, stroke);
    graphics.DrawLine(from, to, stroke);
    graphics.DrawCircle(to, NODE_RADIUS, {}, stroke);

    // A copy, since it may be turned below while the edge keeps its own. The ends are world points
    // already, but the axis of a limb's edge turns with the limb, so it needs the sprite's global
    // rotation before it is drawn.
    Vec2 axis = edge.PerpendicularAxis;
    if (axis.IsZero()) return;
    if (const gLimb* limb = gLimbNode::LimbOf(edge.Node1)) {
        kVecUtil::RotateVecInDeg(axis, kUtil::GetGlobalRotation(*limb->m_Sprite));
    }
    graphics.DrawLine(from, from + axis * AXIS_LENGTH, stroke);
}

}  // namespace

void gPathMgr::InitPathMgr(const Rect& bounds) {
    m_bounds = bounds;
    // Rounded up, so that a last partial cell still exists: a width of 1240 gives 24.8 and so 25
    // columns.
    m_cellColumns = ToInt(std::ceil(bounds.width / CELL_SIZE));
    m_cellRows = ToInt(std::ceil(bounds.height / CELL_SIZE));
    m_edgeCells.assign(static_cast<std::size_t>(m_cellColumns * m_cellRows), {});
}

void gPathMgr::SetEntryNodes(std::vector<gPathNode*> nodes) {
    m_entryNodes = std::move(nodes);
    // Entries whose roads join are no trouble: an edge that an earlier entry has filed is skipped.
    for (const gPathNode* entry : m_entryNodes) FileEdgesFrom(*entry);
}

void gPathMgr::Destroy() {
    *this = {};
}

// Each edge is filed before the walk goes on through it, so when the far node lists it again as a
// backward link, it is passed over. A backward link is filed but not followed. Its Node1 will find
// it filed already and skip it, which loses nothing, since its Node2 is the node being gone
// through here.
void gPathMgr::FileEdgesFrom(const gPathNode& node) {
    for (gPathEdge* edge : node.Edges) {
        if (!IsInGrid(edge)) {
            AddEdgeToGrid(edge);
            if (edge->Node1 == &node) FileEdgesFrom(*edge->Node2);
        }
    }
}

bool gPathMgr::IsInGrid(const gPathEdge* edge) const {
    return std::ranges::find(m_gridEdges, edge) != m_gridEdges.end();
}

void gPathMgr::AddEdgeToGrid(gPathEdge* edge) {
    if (IsInGrid(edge)) throw std::logic_error("The edge is in the grid already");
    m_gridEdges.push_back(edge);

    // The cells reflect where the ends are at this moment. If a node moves later, UpdateEdgeInGrid
    // has to be called for its edges.
    const Vec2 a = edge->Node1->GetWorldPosition();
    const Vec2 b = edge->Node2->GetWorldPosition();
    // The edge goes into every cell of the box around its ends, even those that a slanted line
    // misses. In a grid from 0,0, ends at 40,10 and 120,60 give columns 0 to 2 and rows 0 to 1,
    // six cells. The clamping leaves an edge beyond the grid with an empty range, so it is listed
    // but stands in no cell.
    const int left = std::max(CellIndex(std::min(a.x, b.x), m_bounds.x), 0);
    const int top = std::max(CellIndex(std::min(a.y, b.y), m_bounds.y), 0);
    const int right = std::min(CellIndex(std::max(a.x, b.x), m_bounds.x), m_cellColumns - 1);
    const int bottom = std::min(CellIndex(std::max(a.y, b.y), m_bounds.y), m_cellRows - 1);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            m_edgeCells[static_cast<std::size_t>(row * m_cellColumns + column)].push_back(edge);
        }
    }
}

void gPathMgr::RemoveEdgeFromGrid(gPathEdge* edge) {
    std::erase(m_gridEdges, edge);
    // All cells are searched, because the ends may have moved since the edge was filed and no
    // longer tell where it stands. A cell holds it once at most, as AddEdgeToGrid refuses a second
    // filing.
    for (gEdgeCell& cell : m_edgeCells) {
        const auto found = std::ranges::find(cell, edge);
        if (found != cell.end()) kUtil::RemoveUnordered(cell, static_cast<std::size_t>(found - cell.begin()));
    }
}

void gPathMgr::UpdateEdgeInGrid(gPathEdge* edge) {
    // Removal comes first, or AddEdgeToGrid would throw. An edge that was not in the grid is
    // simply added.
    RemoveEdgeFromGrid(edge);
    AddEdgeToGrid(edge);
}

gPathEdge* gPathMgr::GetGroundBelow(double x, double y, const EdgeFilter& filter) const {
    const int column = CellIndex(x, m_bounds.x);
    if (column < 0 || column >= m_cellColumns) return nullptr;

    gPathEdge* ground = nullptr;
    double bestDrop = 0;
    // Negative, so that the first row is looked at. The search then goes down row by row until the
    // last edge measured in a row lies at or below the point. From y 120 in a grid that starts at
    // 0, a flat edge at 110 gives -10 and is kept for want of better; one at 230, two rows further
    // down, gives 110, replaces it and ends the search.
    double lastDrop = -1;
    // A point above the grid starts in the top row. One below the last row finds nothing.
    for (int row = std::max(CellIndex(y, m_bounds.y), 0); row < m_cellRows && lastDrop < 0; ++row) {
        for (gPathEdge* edge : m_edgeCells[static_cast<std::size_t>(row * m_cellColumns + column)]) {
            if (edge->Type != EDGE_WALK || !SpansX(*edge, x) || (filter && !filter(*edge))) continue;
            lastDrop = edge->GetYAt(x) - y;
            if (!ground || IsBetterGround(lastDrop, bestDrop)) {
                ground = edge;
                bestDrop = lastDrop;
            }
        }
    }
    return ground;
}

gPathEdge* gPathMgr::FindClosestEdge(double x, double y, const EdgeFilter& filter) const {
    gPathEdge* closest = nullptr;
    double closestSq = LARGEST_REAL;
    WalkForwardEdges(m_entryNodes, [&](gPathEdge& edge) {
        if (filter && !filter(edge)) return true;
        const double distanceSq = edge.GetClosestPoint(x, y).SqDistance({x, y});
        // Squares order distances just as well and need no root. On a tie the edge met first
        // stays.
        if (distanceSq < closestSq) {
            closest = &edge;
            closestSq = distanceSq;
        }
        return true;
    });
    return closest;
}

Route gPathMgr::FindPathToNode(gPathNode* start, gPathNode* goal, EdgeMask mask, double maxDistance) const {
    return AStar::FindPath(start, goal, mask, maxDistance);
}

gPathNode* gPathMgr::FindPathNodeAt(double x, double y) const {
    // The entries are tried in their order, and the first search that finds a node settles it.
    for (gPathNode* entry : m_entryNodes) {
        if (gPathNode* node = AStar::FindNodeAt(entry, {x, y})) return node;
    }
    return nullptr;
}

void gPathMgr::DrawAllPaths(Sprite& container) const {
    WalkForwardEdges(m_entryNodes, [&](const gPathEdge& edge) {
        DrawEdge(container.GetGraphics(), edge);
        return true;
    });
}
