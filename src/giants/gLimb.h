#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "giants/GiantClip.h"
#include "world/BodyData.h"

class b2Body;
class b2Fixture;
class gEdgeToGiant;
class gGiant;
class gLimbNode;
class gPathEdge;
class gPathNode;
class gUnit;
class sprPathNode;

// One body part of a giant: a clip, a physics body that follows it, and a small graph of paths to climb on.
// While the body touches a path or a tower, helper edges join the limb's graph to the map's, and that is how
// soldiers find their way up.
class gLimb : public ClipOwner {
public:
    gLimb(gGiant* giant, std::shared_ptr<Clip> clip);

    // Both stay readable after Destroy.
    std::shared_ptr<Clip> m_Sprite;
    gGiant* m_Owner;

    b2Body* Body = nullptr;
    bool EnableClimb = true;
    std::vector<gEdgeToGiant*> DynamicEdges;
    gLimbNode* LimbNodeList = nullptr;  // the first node

    void InitPhysics();
    void Update();
    void FlipShapeHorizontally();
    void Destroy();

    // From now on the body touches nothing.
    void DisableContacts();

    Vec2 GetWorldPosition() const { return LocalToWorld({}); }
    Vec2 LocalToWorld(Vec2 point) const;
    Vec2 WorldToLocal(Vec2 point) const;
    Vec2 LocalToWorld(double x, double y) const { return LocalToWorld({x, y}); }
    Vec2 WorldToLocal(double x, double y) const { return WorldToLocal({x, y}); }

    // Whether the physics shape holds a world point.
    bool Contains(Vec2 point) const;
    bool Contains2(double x, double y) const { return Contains({x, y}); }

    // Whether the clip's bounding box holds a stage point.
    bool PointInsideClimbArea(double x, double y) const { return m_Sprite->HitTestBox({x, y}); }

    // Makes an edge of each pair of marker names.
    void CreatePathFromEdgeList(const std::vector<GiantClip::NodePair>& pairs);

    // A node's full name is the limb's, "_" and its marker's. Null if there is no such node.
    gLimbNode* FindNode(std::string_view fullName) const;
    gPathEdge* FindClosestEdge(double x, double y) const;

    // From now on the unit moves with the limb, and its position is in the limb's coordinates.
    void AttachUnitToLimb(gUnit* unit);

    // The units that are attached, the latest first.
    std::vector<gUnit*> GetClimbers() const;

    // ---- Helper edges (gLimbContacts.cpp)

    void OnBeginContact(b2Fixture* own, b2Fixture* other);
    void OnEndContact(b2Fixture* own, b2Fixture* other);
    static void CreateDynamicEdge(gLimbNode* limbNode, gPathNode* node, gPathEdge* connector);
    void AddDynamicEdge(gEdgeToGiant* edge) { DynamicEdges.push_back(edge); }
    void DestroyDynamicEdges();
    void DisconnectDynamicEdgeTo(gPathNode* node);

private:
    gLimbNode* NodeAt(sprPathNode& marker);
    double GetWorldAngle() const;
    void LinkTo(gPathNode* node, gPathEdge* connector);
    gLimbNode* FindNearestNode(Vec2 point) const;

    BodyData m_bodyData{.Limb = this};
    std::vector<gLimbNode*> m_nodes;
};
