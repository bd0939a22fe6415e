/*
 * Searches the graph of path nodes with A*, either for a route to a given node or for the node at
 * a given point. Both searches repeatedly close the cheapest open node and offer its neighbours to
 * ProcessNeighbour, until the target is closed or no open node is left. The notes of a search lie
 * in the nodes themselves, so two searches must not overlap on the same nodes.
 */
#include "world/Pathfinding/AStar.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Numbers.h"

namespace {

// Once a route is on the goal's side, be that the map or a giant, it stays there.
bool LeavesGoalSide(const gPathNode& from, const gPathNode& to, const gPathNode& goal) {
    // With a goal on the map, a step from a limb to the map passes, but a later step from the map
    // to a limb does not.
    return from.IsLimbNode() == goal.IsLimbNode() && to.IsLimbNode() != goal.IsLimbNode();
}

}  // namespace

AStar::AStar(gPathNode& start, int estimate) {
    AddToOpenedList(start);
    start.m_search.Total = estimate;
}

void AStar::AddToOpenedList(gPathNode& node) {
    if (node.m_search.m_ASListType != SearchState::ASLIST_NONE) throw std::logic_error("Already in list");
    node.m_search.m_ASListType = SearchState::ASLIST_OPEN;
    m_openedList.push_back(&node);
}

void AStar::RemoveFromOpenedList(gPathNode& node) {
    if (node.m_search.m_ASListType != SearchState::ASLIST_OPEN) throw std::logic_error("Not in opened list");
    // Erasing keeps the order of the others, on which the choice between equal totals rests.
    m_openedList.erase(std::ranges::find(m_openedList, &node));
    node.m_search.m_ASListType = SearchState::ASLIST_NONE;
}

void AStar::AddToClosedList(gPathNode& node) {
    if (node.m_search.m_ASListType != SearchState::ASLIST_NONE) throw std::logic_error("Already in list");
    node.m_search.m_ASListType = SearchState::ASLIST_CLOSED;
    m_closedList.push_back(&node);
}

gPathNode* AStar::GetCheapestOpenedNode() const {
    if (m_openedList.empty()) return nullptr;
    // Walked from the back, so the node opened last wins a tie: of the totals 7, 5, 5 the third is
    // taken.
    return *std::ranges::min_element(m_openedList.rbegin(), m_openedList.rend(), {},
                                     [](const gPathNode* node) { return node->m_search.Total; });
}

gPathNode* AStar::CloseCheapest() {
    gPathNode* node = GetCheapestOpenedNode();
    if (node) {
        RemoveFromOpenedList(*node);
        AddToClosedList(*node);
    }
    return node;
}

// A node left marked would make a later search throw when it starts there, or take old costs for
// its own.
void AStar::ResetNodes() {
    for (gPathNode* node : m_openedList) ResetNode(*node);
    for (gPathNode* node : m_closedList) ResetNode(*node);
    m_openedList.clear();
    m_closedList.clear();
}

// Returns true if this way to the node is the first or a cheaper one. A node noted at 30 is
// updated by a parent at 20 with an edge of 8, but not by one with an edge of 10.
template <class Estimate>
bool AStar::ProcessNeighbour(gPathNode& node, gPathNode& parent, gPathEdge& edge, Estimate estimate) {
    SearchState& notes = node.m_search;
    const int cost = ToInt(parent.m_search.Cost + edge.Length);
    if (notes.m_ASListType == SearchState::ASLIST_NONE) {
        AddToOpenedList(node);
    } else if (cost >= notes.Cost) {
        return false;
    }
    notes.Cost = cost;
    notes.Total = cost + estimate(node);
    notes.m_ASParent = &parent;
    notes.m_ASEdge = &edge;
    return true;
}

Route AStar::RouteTo(gPathNode& goal) {
    Route route;
    // The start has no parent, so the walk back ends there, and the reversal puts it first.
    for (gPathNode* node = &goal; node; node = node->m_search.m_ASParent) {
        route.push_back({node, node->m_search.m_ASEdge, static_cast<double>(node->m_search.Cost)});
    }
    std::ranges::reverse(route);
    return route;
}

// A missing end gives an empty route, just as a search without success does. If start is the goal,
// the route is that single node, whatever the limit.
Route AStar::FindPath(gPathNode* start, gPathNode* goal, EdgeMask mask, double maxDistance) {
    if (!start || !goal) return {};
    const auto estimate = [target = goal->GetWorldPosition()](const gPathNode& node) {
        return ToInt(node.GetWorldPosition().Distance(target));
    };

    AStar search(*start, estimate(*start));
    while (gPathNode* node = search.CloseCheapest()) {
        if (node == goal) return RouteTo(*goal);
        for (gPathEdge* edge : node->Edges) {
            if (edge->IsCleared() || !MaskAllows(mask, edge->Type)) continue;
            gPathNode& neighbour = *edge->GetOtherNode(node);
            if ((mask & EDGEEXBIT_PATH_NOGIANTCROSSING) && LeavesGoalSide(*node, neighbour, *goal)) continue;
            // The limit itself is out of reach: with 100, a node at cost 99 is accepted and one at
            // 100 is not.
            if (ToInt(node->m_search.Cost + edge->Length) >= maxDistance) continue;
            if (search.ProcessNeighbour(neighbour, *node, *edge, estimate) && node == start) {
                start->m_search.m_ASEdge = edge;
            }
        }
    }
    return {};
}

// The squared distance soon outweighs the cost, 100 for a node 10 pixels away, so the search heads
// for the point and does not promise the shortest way. Only the node is returned. Unlike in
// FindPath, start must not be null.
gPathNode* AStar::FindNodeAt(gPathNode* start, Vec2 point) {
    const auto estimate = [point](const gPathNode& node) {
        return ToInt(node.GetWorldPosition().SqDistance(point));
    };

    AStar search(*start, estimate(*start));
    while (gPathNode* node = search.CloseCheapest()) {
        if (node->GetWorldPosition() == point) return node;
        for (gPathEdge* edge : node->Edges) {
            if (!edge->IsCleared())
                search.ProcessNeighbour(*edge->GetOtherNode(node), *node, *edge, estimate);
        }
    }
    return nullptr;
}
