#include "world/Pathfinding/AStar.h"

#include <algorithm>

#include "platform/Numbers.h"

namespace {

// Once a route is on the goal's side, be that the map or a giant, it stays there.
bool LeavesGoalSide(const gPathNode& from, const gPathNode& to, const gPathNode& goal) {
    return from.IsLimbNode() == goal.IsLimbNode() && to.IsLimbNode() != goal.IsLimbNode();
}

}  // namespace

AStar::AStar(gPathNode& start, int estimate) : m_openedList{&start} {
    start.m_search = {.InList = gPathNode::SearchState::List::Open, .Total = estimate};
}

AStar::~AStar() {
    for (gPathNode* node : m_openedList) node->m_search = {};
    for (gPathNode* node : m_closedList) node->m_search = {};
}

gPathNode* AStar::TakeCheapest() {
    if (m_openedList.empty()) return nullptr;
    const auto cheapest =
        std::ranges::min_element(m_openedList.rbegin(), m_openedList.rend(), {},
                                 [](const gPathNode* node) { return node->m_search.Total; });
    gPathNode* node = *cheapest;
    m_openedList.erase(std::next(cheapest).base());
    m_closedList.push_back(node);
    node->m_search.InList = gPathNode::SearchState::List::Closed;
    return node;
}

template <class Estimate>
bool AStar::ProcessNeighbour(gPathNode& node, gPathNode& parent, gPathEdge& edge, Estimate estimate) {
    using List = gPathNode::SearchState::List;
    gPathNode::SearchState& notes = node.m_search;
    const int cost = ToInt(parent.m_search.Cost + edge.Length);
    if (notes.InList == List::None) {
        notes.InList = List::Open;
        m_openedList.push_back(&node);
    } else if (cost >= notes.Cost) {
        return false;
    }
    notes.Cost = cost;
    notes.Total = cost + estimate(node);
    notes.Parent = &parent;
    notes.Edge = &edge;
    return true;
}

Route AStar::RouteTo(gPathNode& goal) {
    Route route;
    for (gPathNode* node = &goal; node; node = node->m_search.Parent) {
        route.push_back({node, node->m_search.Edge, static_cast<double>(node->m_search.Cost)});
    }
    std::ranges::reverse(route);
    return route;
}

Route AStar::FindPath(gPathNode* start, gPathNode* goal, EdgeMask mask, double maxDistance) {
    if (!start || !goal) return {};
    const auto estimate = [target = goal->GetWorldPosition()](const gPathNode& node) {
        return ToInt(node.GetWorldPosition().Distance(target));
    };

    AStar search(*start, estimate(*start));
    while (gPathNode* node = search.TakeCheapest()) {
        if (node == goal) return RouteTo(*goal);
        for (gPathEdge* edge : node->Edges) {
            if (edge->IsCleared() || !MaskAllows(mask, edge->Type)) continue;
            gPathNode& neighbour = *edge->GetOtherNode(node);
            if ((mask & EDGEEXBIT_PATH_NOGIANTCROSSING) && LeavesGoalSide(*node, neighbour, *goal)) continue;
            if (ToInt(node->m_search.Cost + edge->Length) >= maxDistance) continue;
            if (search.ProcessNeighbour(neighbour, *node, *edge, estimate) && node == start) {
                start->m_search.Edge = edge;
            }
        }
    }
    return {};
}

gPathNode* AStar::FindNodeAt(gPathNode* start, Vec2 point) {
    const auto estimate = [point](const gPathNode& node) {
        return ToInt(node.GetWorldPosition().SqDistance(point));
    };

    AStar search(*start, estimate(*start));
    while (gPathNode* node = search.TakeCheapest()) {
        if (node->GetWorldPosition() == point) return node;
        for (gPathEdge* edge : node->Edges) {
            if (!edge->IsCleared())
                search.ProcessNeighbour(*edge->GetOtherNode(node), *node, *edge, estimate);
        }
    }
    return nullptr;
}
