#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Vec2.h"

class b2Body;
class gPathEdge;
class gPathNode;
class gTower;

// A helper edge joins a map or tower node to a giant's limb while the two touch.
enum EdgeType : int { EDGE_UNKNOWN = -1, EDGE_WALK, EDGE_CLIMB, EDGE_HELPER };

// The search options take the bits after the edge types.
enum EdgeSearchOption : int { EDGEEX_LIMB = 3, EDGEEX_PATH_NOGIANTCROSSING };

// What a search may use.
using EdgeMask = std::uint32_t;
inline constexpr EdgeMask EDGEBIT_WALK = 1 << EDGE_WALK;
inline constexpr EdgeMask EDGEBIT_CLIMB = 1 << EDGE_CLIMB;
inline constexpr EdgeMask EDGEBIT_HELPER = 1 << EDGE_HELPER;
// Every edge, whatever its type.
inline constexpr EdgeMask EDGEEXBIT_LIMB = 1 << EDGEEX_LIMB;
// A giant is never a short cut.
inline constexpr EdgeMask EDGEEXBIT_PATH_NOGIANTCROSSING = 1 << EDGEEX_PATH_NOGIANTCROSSING;
inline constexpr EdgeMask EDGEMASK_ALL = ~EdgeMask{0};

// Returns true to accept. An empty filter accepts everything.
using EdgeFilter = std::function<bool(const gPathEdge&)>;

// A stretch of path from Node1 to Node2, which units travel both ways. Edges belong to the battle's
// PathArena.
class gPathEdge {
public:
    gPathEdge() = default;
    gPathEdge(const gPathEdge&) = delete;
    gPathEdge& operator=(const gPathEdge&) = delete;
    virtual ~gPathEdge() = default;

    // Measures the edge and appends it to both nodes' lists.
    static void InitEdge(gPathEdge* edge, gPathNode* node1, gPathNode* node2, EdgeType type);
    static gPathEdge* CreateEdge(gPathNode* node1, gPathNode* node2, EdgeType type);

    EdgeType Type = EDGE_WALK;
    gPathNode* Node1 = nullptr;  // both are null once the edge has been cleared
    gPathNode* Node2 = nullptr;
    // These two keep the values that they had when the edge was made, and are zero from the map to a limb.
    double Length = 0;
    Vec2 PerpendicularAxis;
    int Room = 0;
    gTower* Tower = nullptr;  // of an edge that a tower built
    b2Body* Body = nullptr;   // of an edge of the layout

    bool IsCleared() const { return Node1 == nullptr; }
    // A cleared edge is none of these three.
    bool IsMapEdge() const;        // neither end is on a limb
    bool IsLimbEdge() const;       // both are
    bool IsMapToLimbEdge() const;  // only Node2 is

    bool ContainsNode(const gPathNode* node) const { return node == Node1 || node == Node2; }
    gPathNode* GetOtherNode(const gPathNode* node) const { return node == Node1 ? Node2 : Node1; }
    // In the nodes' own space, which on a limb is the limb's.
    gPathNode* GetClosestNode(double x, double y) const;
    Vec2 GetClosestLocalPoint(double x, double y) const;
    // In the world.
    Vec2 GetClosestPoint(double x, double y) const;
    // Beyond an end, that end's height. A vertical edge has its lower end's at its own x.
    double GetYAt(double x) const;
    // The unit vector from Node1 to Node2 when the edge was made.
    Vec2 GetDirection() const { return {PerpendicularAxis.y, -PerpendicularAxis.x}; }
    // The point moved sideways into a lane.
    [[nodiscard]] Vec2 GetPerpendicularPoint(Vec2 point, double offset) const {
        return point + PerpendicularAxis * offset;
    }

    // Forgets the ends, the axis and the owner. Type, length and room stay.
    virtual void Clear();
    // Leaves both nodes' lists, then clears. Does nothing to a cleared edge.
    void Destroy();
};
