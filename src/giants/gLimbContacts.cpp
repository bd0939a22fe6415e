// The helper edges that join a limb to whatever path or tower it touches.

#include "giants/gEdgeToGiant.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "krenn/kPhysics.h"
#include "towers/gTower.h"
#include "world/PathArena.h"

namespace {

// A giant indoors touches only the paths of its own room, and one outdoors only paths outdoors.
bool IsInReach(const gPathEdge& edge, const gGiant& giant) {
    // A giant without a current edge counts as being in room 0. Up to ROOM_INSIDE the rooms must
    // be equal; beyond it, one outdoor room is as good as another.
    const int room = giant.GetCurEdge() ? giant.GetCurEdge()->Room : 0;
    return room <= ROOM_INSIDE ? edge.Room == room : edge.Room > ROOM_INSIDE;
}

// Null if the node has no map edge; the helper edge then gets a null connector.
gPathEdge* FirstMapEdgeOf(const gPathNode& node) {
    for (gPathEdge* edge : node.Edges) {
        if (edge->IsMapEdge()) return edge;
    }
    return nullptr;
}

}  // namespace

// A path is linked at both of its ends, with the path itself as connector. A tower is linked at
// the one node that belongs to the touched fixture, and no room is compared for it.
void gLimb::OnBeginContact(b2Fixture* /*own*/, b2Fixture* other) {
    const BodyData& touched = BodyData::Of(*other->GetBody());
    if (touched.Edge && IsInReach(*touched.Edge, *m_Owner)) {
        LinkTo(touched.Edge->Node1, touched.Edge);
        LinkTo(touched.Edge->Node2, touched.Edge);
    } else if (touched.Tower) {
        gPathNode* node = touched.Tower->GetPathFromFixture(other);
        LinkTo(node, FirstMapEdgeOf(*node));
    }
}

// The room is not checked here: the giant may have changed rooms since the contact began, and its
// links must go all the same.
void gLimb::OnEndContact(b2Fixture* /*own*/, b2Fixture* other) {
    if (DynamicEdges.empty()) return;

    const BodyData& touched = BodyData::Of(*other->GetBody());
    if (touched.Edge) {
        DisconnectDynamicEdgeTo(touched.Edge->Node1);
        DisconnectDynamicEdgeTo(touched.Edge->Node2);
    } else if (touched.Tower) {
        DisconnectDynamicEdgeTo(touched.Tower->GetPathFromFixture(other));
    }
}

// A limb without paths has nothing to link, and FindNearestNode relies on this check.
void gLimb::LinkTo(gPathNode* node, gPathEdge* connector) {
    if (LimbNodeList) CreateDynamicEdge(FindNearestNode(node->GetWorldPosition()), node, connector);
}

gLimbNode* gLimb::FindNearestNode(Vec2 point) const {
    // The walk below looks only at the far ends of edges, so the first node has to be measured by
    // itself.
    gLimbNode* nearest = LimbNodeList;
    double nearestSq = nearest->GetWorldPosition().SqDistance(point);
    const auto isThisLimb = [this](const gLimb& limb) { return &limb == this; };
    LimbNodeList->WalkEdges(isThisLimb, [&](const gPathEdge& edge) {
        // An edge can lead to another limb, whose nodes are not wanted. The test also makes the
        // cast below valid, as LimbOf gives null for a node that is not on a limb.
        if (gLimbNode::LimbOf(edge.Node2) != this) return;
        const double distanceSq = edge.Node2->GetWorldPosition().SqDistance(point);
        if (distanceSq < nearestSq) {
            nearest = static_cast<gLimbNode*>(edge.Node2);
            nearestSq = distanceSq;
        }
    });
    return nearest;
}

void gLimb::CreateDynamicEdge(gLimbNode* limbNode, gPathNode* node, gPathEdge* connector) {
    auto* edge = PathArena::Make<gEdgeToGiant>();
    gPathEdge::InitEdge(edge, node, limbNode, EDGE_HELPER);
    edge->ConnectorEdge = connector;
    // The edge is listed with the limb of its node, which is the one that has to destroy it later;
    // limbNode->Limb must therefore be set.
    limbNode->Limb->AddDynamicEdge(edge);
}

void gLimb::DestroyDynamicEdges() {
    for (gEdgeToGiant* edge : DynamicEdges) edge->Destroy();
    DynamicEdges.clear();
}

void gLimb::DisconnectDynamicEdgeTo(gPathNode* node) {
    for (gEdgeToGiant* edge : DynamicEdges) {
        if (edge->ContainsNode(node)) edge->Destroy();
    }
    // Erasing waits until the loop is over, since it would invalidate the iterators there.
    // IsCleared picks out the edges just destroyed, along with those cleared elsewhere.
    std::erase_if(DynamicEdges, [](const gEdgeToGiant* edge) { return edge->IsCleared(); });
}
