// Searching the path graph by node names, and building chains from the markers in a clip.

#include <algorithm>
#include <unordered_set>

#include "core/gUtil.h"
#include "engine/Markers.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "platform/Numbers.h"
#include "world/PathArena.h"
#include "world/PathWalk.h"

namespace {

// Direction counts: an edge from "a" to "b" is no match for "b" to "a".
bool Joins(const gPathEdge& edge, std::string_view from, std::string_view to) {
    return edge.Node1->Name == from && edge.Node2->Name == to;
}

// Goes depth first, so the result is the first match met and not the nearest one. An edge can lead
// back to a node already seen, and `visited` is what ends the recursion there.
gPathEdge* FindEdgeAround(const gPathNode& node, std::string_view from, std::string_view to,
                          std::unordered_set<const gPathNode*>& visited) {
    if (!visited.insert(&node).second) return nullptr;
    for (gPathEdge* edge : node.Edges) {
        if (Joins(*edge, from, to)) return edge;
        if (gPathEdge* found = FindEdgeAround(*edge->GetOtherNode(&node), from, to, visited)) return found;
    }
    return nullptr;
}

// What follows "node" in the name. A marker without a number comes before all others.
std::optional<int> MarkerNumber(const sprPathNode* marker) {
    constexpr std::size_t PREFIX_LENGTH = 4;
    // The minimum keeps substr from throwing on a name shorter than four characters. "node12"
    // leaves "12" and sorts as 12.
    return LeadingInt(std::string_view(marker->name).substr(std::min(PREFIX_LENGTH, marker->name.size())));
}

}  // namespace

namespace gUtil {

gPathEdge* FindEdgeContainingNodes(gPathNode* start, std::string_view first, std::string_view second) {
    std::unordered_set<const gPathNode*> visited;
    return start ? FindEdgeAround(*start, first, second, visited) : nullptr;
}

gPathEdge* FindEdgeContainingNodes_NoOrder(gPathNode* start, std::string_view a, std::string_view b,
                                           bool bRecurse) {
    gPathEdge* found = nullptr;
    WalkForwardNodes({&start, 1}, [&](const gPathNode& node) {
        // Keeps the first hit even if the walk calls again after the callback has returned false.
        if (!found) {
            found = node.GetFirstForwardLink(
                [&](const gPathEdge& edge) { return Joins(edge, a, b) || Joins(edge, b, a); });
        }
        return bRecurse && !found;
    });
    return found;
}

EdgeType GetPathNodeType(const sprPathNode& marker) {
    return dynamic_cast<const sprClimbPathNode*>(&marker) ? EDGE_CLIMB : EDGE_WALK;
}

std::vector<sprPathNode*> CollectPathMarkers(const Sprite& container) {
    std::vector<sprPathNode*> markers;
    for (const auto& child : container.Children()) {
        if (auto* marker = dynamic_cast<sprPathNode*>(child.get())) {
            // Inserting at the lower bound keeps the list sorted throughout. Markers with equal
            // numbers end up in reverse child order, since a newcomer goes before its equals.
            markers.insert(std::ranges::lower_bound(markers, MarkerNumber(marker), {}, MarkerNumber), marker);
        }
    }
    return markers;
}

// The marker that an edge leaves decides its type: walk, climb, walk gives a walked edge and then
// a climbed one. The last marker's type goes unused, and an empty list gives null.
gPathNode* CreatePath(const std::vector<sprPathNode*>& markers, const PositionConverter& convert,
                      gTower* tower) {
    gPathNode* head = nullptr;
    EdgeType leaving = EDGE_WALK;
    for (sprPathNode* marker : markers) {
        auto* node = PathArena::Make<gPathNode>(marker->name,
                                                convert ? convert(marker->Position()) : marker->Position());
        node->Tower = tower;
        if (head) {
            head->AddTailNode(node, leaving);
        } else {
            head = node;
        }
        leaving = GetPathNodeType(*marker);
        // Comes last because the parent may hold the only reference to the marker; its name,
        // position and type must be read before.
        marker->RemoveFromParent();
    }
    return head;
}

gPathNode* CreatePathFromMarkers(const Sprite& container, const PositionConverter& convert, gTower* tower) {
    return CreatePath(CollectPathMarkers(container), convert, tower);
}

// Appends to the nodes that the limb already has, joined to them by a walked edge. Returns the
// first new node, which is the list's head only if the limb had none. Unlike CreatePath, it leaves
// the markers in their clip.
gLimbNode* CreateLimbPath(const std::vector<sprPathNode*>& markers, gLimb& limb) {
    gLimbNode* first = nullptr;
    EdgeType leaving = EDGE_WALK;
    for (const sprPathNode* marker : markers) {
        auto* node = PathArena::Make<gLimbNode>();
        node->Limb = &limb;
        node->Position = marker->Position();
        if (limb.LimbNodeList) {
            limb.LimbNodeList->AddTailNode(node, leaving);
        } else {
            limb.LimbNodeList = node;
        }
        leaving = GetPathNodeType(*marker);
        if (!first) first = node;
    }
    return first;
}

}  // namespace gUtil
