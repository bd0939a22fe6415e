/*
 * Links nodes into the path graph, measures the links and answers questions about their geometry.
 * An edge and its two nodes refer to each other: InitEdge() enters the edge in both lists and
 * Destroy() takes it out again, whereas Clear() leaves the lists alone. Null ends mark a cleared
 * edge, and the tests for the kind of edge check that before they touch a node.
 */
#include "world/gPathEdge.h"

#include <algorithm>

#include "world/PathArena.h"

namespace {

Vec2 ClosestOnSegment(Vec2 from, Vec2 to, Vec2 point) {
    const Vec2 along = to - from;
    // The share of the way along the segment. From (0, 0) to (10, 0), the point (4, 3) gives 40 /
    // 100 = 0.4 and so (4, 0). A segment without length yields `from` instead of dividing by zero.
    const double t = along.IsZero() ? 0 : (point - from).Dot(along) / along.SqLength();
    if (t > 1) return to;
    return t < 0 ? from : from + along * t;
}

// An edge without length has no direction of its own, and goes on as the path that leads to it.
Vec2 InheritedAxis(const gPathNode& node) {
    // Relies on the new edge not being in the node's list yet, or the first edge could be the new
    // one itself.
    const gPathEdge* arriving = node.GetFirstEdge();
    return arriving ? arriving->GetOtherNode(&node)->GetFirstEdge()->PerpendicularAxis : Vec2{};
}

}  // namespace

void gPathEdge::InitEdge(gPathEdge* edge, gPathNode* node1, gPathNode* node2, EdgeType type) {
    edge->Type = type;
    edge->Node1 = node1;
    edge->Node2 = node2;
    // Asks about the ends, so both must be set by now.
    if (!edge->IsMapToLimbEdge()) {
        Vec2 direction = node2->GetWorldPosition() - node1->GetWorldPosition();
        // Normalize() returns the length and leaves the unit vector behind.
        edge->Length = direction.Normalize();
        edge->PerpendicularAxis = direction.IsZero() ? InheritedAxis(*node1) : direction.Perpendicular();
    }
    node1->AddEdge(edge);
    node2->AddEdge(edge);
}

gPathEdge* gPathEdge::CreateEdge(gPathNode* node1, gPathNode* node2, EdgeType type) {
    gPathEdge* edge = PathArena::Make<gPathEdge>();
    InitEdge(edge, node1, node2, type);
    return edge;
}

bool gPathEdge::IsMapEdge() const {
    return !IsCleared() && !Node1->IsLimbNode() && !Node2->IsLimbNode();
}

bool gPathEdge::IsLimbEdge() const {
    return !IsCleared() && Node1->IsLimbNode() && Node2->IsLimbNode();
}

bool gPathEdge::IsMapToLimbEdge() const {
    return !IsCleared() && !Node1->IsLimbNode() && Node2->IsLimbNode();
}

gPathNode* gPathEdge::GetClosestNode(double x, double y) const {
    const Vec2 point{x, y};
    // A tie goes to Node1.
    return point.SqDistance(Node2->Position) < point.SqDistance(Node1->Position) ? Node2 : Node1;
}

Vec2 gPathEdge::GetClosestLocalPoint(double x, double y) const {
    return ClosestOnSegment(Node1->Position, Node2->Position, {x, y});
}

Vec2 gPathEdge::GetClosestPoint(double x, double y) const {
    return ClosestOnSegment(Node1->GetWorldPosition(), Node2->GetWorldPosition(), {x, y});
}

double gPathEdge::GetYAt(double x) const {
    const Vec2 from = Node1->GetWorldPosition();
    const Vec2 to = Node2->GetWorldPosition();
    // Handled apart, because the division below would be by zero. Since y grows downwards, the
    // larger one is the lower end.
    if (from.x == to.x) {
        if (x == from.x) return std::max(from.y, to.y);
        return x > from.x ? to.y : from.y;
    }
    // From (0, 10) to (20, 30), x = 5 gives 0.25 and a height of 15, while x = 50 is held at 1 and
    // gives 30.
    const double t = std::clamp((x - from.x) / (to.x - from.x), 0.0, 1.0);
    return from.y + t * (to.y - from.y);
}

void gPathEdge::Clear() {
    Node1 = Node2 = nullptr;
    PerpendicularAxis = {};
    Tower = nullptr;
    Body = nullptr;
}

void gPathEdge::Destroy() {
    if (IsCleared()) return;
    // A node may list an edge twice, and must never be left with a cleared one.
    std::erase(Node1->Edges, this);
    // Both lists are reached through the ends, so Clear() has to come last.
    std::erase(Node2->Edges, this);
    Clear();
}
