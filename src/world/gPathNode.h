#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/gPathEdge.h"

// A named point of the path graph. An edge of its list is a forward link if it leaves the node and a backward
// link if it arrives there; forward links never form a cycle. Nodes belong to the battle's PathArena.
class gPathNode {
public:
    gPathNode() = default;
    gPathNode(std::string name, Vec2 position) : Name(std::move(name)), Position(position) {}
    gPathNode(const gPathNode&) = delete;
    gPathNode& operator=(const gPathNode&) = delete;
    virtual ~gPathNode() = default;

    // The whole pixels between the two in a straight line.
    static int EstimateCost(const gPathNode& a, const gPathNode& b);
    static bool EdgeFilter_NoLimb(const gPathEdge& edge) { return edge.IsMapEdge(); }

    std::string Name;
    Vec2 Position;                  // in the world; for a limb's node, in the limb's clip
    gTower* Tower = nullptr;        // of a node that a tower built
    std::vector<gPathEdge*> Edges;  // in the order in which they were attached

    virtual Vec2 GetWorldPosition() const { return Position; }
    virtual bool IsLimbNode() const { return false; }

    void AddEdge(gPathEdge* edge) { Edges.push_back(edge); }
    // Removes its first entry, if there is one.
    void RemoveEdge(const gPathEdge* edge);
    bool EdgeListContains(const gPathEdge* edge) const;

    // Each gives null if there is none.
    gPathEdge* GetFirstEdge() const { return Edges.empty() ? nullptr : Edges.front(); }
    gPathEdge* GetFirstForwardLink(const EdgeFilter& filter = {}) const;
    gPathEdge* GetFirstBackwardLink(const EdgeFilter& filter = {}) const;

    // A chain runs along first forward links. These are its end, a new end, and the node so many steps along
    // it (its end if it is shorter, and null if a node on the way has no edges at all).
    gPathNode* GetEdgesTailNode();
    gPathEdge* AddTailNode(gPathNode* node, EdgeType type);
    gPathNode* GetNodeAt(int steps, const EdgeFilter& filter = {});

    // Depth first along forward links, this node included.
    gPathNode* FindNodeByName(std::string_view name);
    // Clears this node, all nodes ahead of it and every edge that touches them. Positions stay readable.
    virtual void DestroyAll();

private:
    friend class AStar;

    // A search's notes on this node, blank between searches.
    struct SearchState {
        enum ASListType : int { ASLIST_NONE = 0, ASLIST_OPEN = 1, ASLIST_CLOSED = -1 };

        ASListType m_ASListType = ASLIST_NONE;
        int Cost = 0;   // from the start
        int Total = 0;  // with the estimate of what remains
        gPathNode* m_ASParent = nullptr;
        gPathEdge* m_ASEdge = nullptr;
    };

    SearchState m_search;
};
