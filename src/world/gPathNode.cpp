/*
 * Reads and edits the links around one node and follows them to others. Whether a link leads
 * forward or backward is decided by which of its ends is this node, and the chain methods take the
 * first forward link in the order of Edges, so that order decides where a chain runs. The walks
 * keep no record of visited nodes and end only because forward links form no cycle.
 */
#include "world/gPathNode.h"

#include <algorithm>

#include "platform/Numbers.h"

int gPathNode::EstimateCost(const gPathNode& a, const gPathNode& b) {
    return ToInt(a.GetWorldPosition().Distance(b.GetWorldPosition()));
}

void gPathNode::RemoveEdge(const gPathEdge* edge) {
    const auto found = std::ranges::find(Edges, edge);
    if (found != Edges.end()) Edges.erase(found);
}

bool gPathNode::EdgeListContains(const gPathEdge* edge) const {
    return std::ranges::find(Edges, edge) != Edges.end();
}

gPathEdge* gPathNode::GetFirstForwardLink(const EdgeFilter& filter) const {
    for (gPathEdge* edge : Edges) {
        // An empty filter tests as false and lets every link through.
        if (edge->Node1 == this && (!filter || filter(*edge))) return edge;
    }
    return nullptr;
}

gPathEdge* gPathNode::GetFirstBackwardLink(const EdgeFilter& filter) const {
    for (gPathEdge* edge : Edges) {
        if (edge->Node2 == this && (!filter || filter(*edge))) return edge;
    }
    return nullptr;
}

gPathNode* gPathNode::GetEdgesTailNode() {
    gPathNode* tail = this;
    while (const gPathEdge* link = tail->GetFirstForwardLink()) tail = link->Node2;
    return tail;
}

gPathEdge* gPathNode::AddTailNode(gPathNode* node, EdgeType type) {
    return gPathEdge::CreateEdge(GetEdgesTailNode(), node, type);
}

gPathNode* gPathNode::GetNodeAt(int steps, const EdgeFilter& filter) {
    gPathNode* node = this;
    for (int i = 0; i < steps; ++i) {
        if (node->Edges.empty()) return nullptr;
        // Without a forward link that passes the filter the node stays where it is for the
        // remaining steps: five steps along a chain of three links give its end.
        if (const gPathEdge* link = node->GetFirstForwardLink(filter)) node = link->Node2;
    }
    return node;
}

gPathNode* gPathNode::FindNodeByName(std::string_view name) {
    // Of several nodes with the same name, the one met first in the order of the links is
    // returned.
    if (Name == name) return this;
    for (const gPathEdge* edge : Edges) {
        if (edge->Node1 != this) continue;
        if (gPathNode* found = edge->Node2->FindNodeByName(name)) return found;
    }
    return nullptr;
}

void gPathNode::DestroyAll() {
    // Edges that arrive go as well: their other ends would lead searches into a node that is gone.
    while (!Edges.empty()) {
        gPathEdge* edge = Edges.back();
        // Taken off before anything else, so that the list gets shorter with each pass. It is read
        // afresh every time, since the calls below may change it too.
        Edges.pop_back();
        // Read while the edge still has its ends. For an edge that arrives this is null, so nodes
        // behind this one lose the link but are not cleared.
        gPathNode* ahead = edge->Node1 == this ? edge->Node2 : nullptr;
        edge->Destroy();
        if (ahead) ahead->DestroyAll();
    }
    Name.clear();
}
