/*
 * Ties a limb's clip to its Box2D body and its path nodes. World positions and angles are worked
 * out on demand from the giant's world matrix for the clip, so they follow the pose of the moment;
 * only the body has to be moved, by Update. Without a collision marker InitPhysics leaves Body
 * null, and the methods that use it allow for that. CreatePathFromEdgeList fills the node graph
 * that the searches walk, and Destroy takes helper edges, body and nodes apart in that order.
 */
#include "giants/gLimb.h"

#include <algorithm>
#include <utility>

#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gUtil.h"
#include "engine/ShapeSprite.h"
#include "giants/gGiant.h"
#include "giants/gLimbNode.h"
#include "krenn/kMath.h"
#include "krenn/kPhysics.h"
#include "world/PathArena.h"

gLimb::gLimb(gGiant* giant, std::shared_ptr<Clip> clip) : m_Sprite(std::move(clip)), m_Owner(giant) {
    m_Sprite->owner = this;
}

void gLimb::InitPhysics() {
    ShapeSprite* marker = gUtil::FindCollisionShape(*m_Sprite);
    if (!marker) return;

    b2BodyDef body;
    body.type = b2_dynamicBody;
    body.position = ToB2(GetWorldPosition() * GAME2PHY);
    body.angle = static_cast<float>(GetWorldAngle());
    m_bodyData.AttachTo(body);
    Body = IGame::Game()->GetWorld()->CreateBody(&body);

    // The mask finds the map's paths; the group, which towers share, finds the towers.
    const std::unique_ptr<b2Shape> shape = marker->CreateShape(GAME2PHY);
    b2FixtureDef fixture;
    fixture.shape = shape.get();
    fixture.filter = kVecUtil::NewFilterData(1U << PHYGRP_LIMB, 1U << PHYGRP_DEFAULT, PHYGRP_LIMB);
    // Box2D clones the shape, so the local one may be freed on return.
    Body->CreateFixture(&fixture);
    marker->RemoveFromParent();
}

// An unturned limb of a mirrored giant has its x axis at (-1, 0), which atan2 reads as PI; with PI
// added the body has made a full turn and stands upright.
void gLimb::Update() {
    if (!Body) return;
    // A body cannot be mirrored. Its shape is, so the half turn that the mirror gave the x axis is undone.
    const double angle = GetWorldAngle() + (m_Owner->GetMovie()->scaleX < 0 ? kMath::PI : 0);
    Body->SetTransform(ToB2(GetWorldPosition() * GAME2PHY), static_cast<float>(angle));
}

void gLimb::FlipShapeHorizontally() {
    if (!Body || Body->GetFixtureList()->GetType() != b2Shape::e_polygon) return;

    auto& box = *static_cast<b2PolygonShape*>(Body->GetFixtureList()->GetShape());
    const int count = box.m_count;
    // Mirroring alone would turn the counterclockwise order that Box2D needs into a clockwise one.
    // (0,0), (2,0), (2,1) becomes (-2,1), (-2,0), (0,0), counterclockwise again.
    std::reverse(box.m_vertices, box.m_vertices + count);  // keeps the winding
    for (int i = 0; i < count; ++i) box.m_vertices[i].x = -box.m_vertices[i].x;
    for (int i = 0; i < count; ++i) {
        // The cross product with 1 turns an edge into its outward normal: (0,-1) on the left side
        // gives (-1,0).
        box.m_normals[i] = b2Cross(box.m_vertices[(i + 1) % count] - box.m_vertices[i], 1);
        box.m_normals[i].Normalize();
    }
    box.m_centroid.x = -box.m_centroid.x;
}

// The body itself stays and still follows the limb, so Contains goes on working: a point test
// ignores the filter.
void gLimb::DisableContacts() {
    DestroyDynamicEdges();
    // The group goes as well: it overrides the bits, and towers would go on linking to the limb.
    if (Body) Body->GetFixtureList()->SetFilterData(kVecUtil::NewFilterData(0, 0, 0));
}

void gLimb::Destroy() {
    m_Sprite->owner = nullptr;
    // Comes before the body goes: destroying a body ends its contacts, and OnEndContact returns at
    // once when the list is empty.
    DestroyDynamicEdges();
    if (Body) Body->GetWorld()->DestroyBody(Body);
    Body = nullptr;

    // Node by node, because not all of them lie ahead of the first.
    for (gLimbNode* node : m_nodes) {
        // The list is taken out of the node first, so a change to node->Edges during an edge's
        // destruction cannot upset this loop.
        for (gPathEdge* edge : std::exchange(node->Edges, {})) edge->Destroy();
        node->DestroyAll();
    }
    m_nodes.clear();
    LimbNodeList = nullptr;
}

Vec2 gLimb::LocalToWorld(Vec2 point) const {
    return m_Owner->GetWorldMatrix(*m_Sprite).Apply(point);
}

Vec2 gLimb::WorldToLocal(Vec2 point) const {
    return m_Owner->GetWorldMatrix(*m_Sprite).Inverse().Apply(point);
}

double gLimb::GetWorldAngle() const {
    const Matrix world = m_Owner->GetWorldMatrix(*m_Sprite);
    return std::atan2(world.b, world.a);
}

bool gLimb::Contains(Vec2 point) const {
    return Body && Body->GetFixtureList()->TestPoint(ToB2(point * GAME2PHY));
}

// Pairs that name the same marker share its node: (a,b) and (b,c) make three nodes and two edges.
// The first pair's first node becomes LimbNodeList, and since walks only go forward, a node that
// does not lie ahead of it is not found by them.
void gLimb::CreatePathFromEdgeList(const std::vector<GiantClip::NodePair>& pairs) {
    for (const auto& [fromName, toName] : pairs) {
        auto& from = m_Sprite->Child<sprPathNode>(fromName);
        auto& to = m_Sprite->Child<sprPathNode>(toName);
        gLimbNode* node1 = NodeAt(from);
        gLimbNode* node2 = NodeAt(to);
        const bool bClimb =
            gUtil::GetPathNodeType(from) == EDGE_CLIMB || gUtil::GetPathNodeType(to) == EDGE_CLIMB;
        gPathEdge::CreateEdge(node1, node2, bClimb ? EDGE_CLIMB : EDGE_WALK);
        if (!LimbNodeList) LimbNodeList = node1;
    }
}

gLimbNode* gLimb::NodeAt(sprPathNode& marker) {
    const std::string fullName = m_Sprite->name + "_" + marker.name;
    if (gLimbNode* node = FindNode(fullName)) return node;
    marker.visible = false;
    auto* node = PathArena::Make<gLimbNode>(fullName, marker.Position());
    node->Limb = this;
    return m_nodes.emplace_back(node);
}

gLimbNode* gLimb::FindNode(std::string_view fullName) const {
    const auto found = std::ranges::find(m_nodes, fullName, &gLimbNode::Name);
    return found == m_nodes.end() ? nullptr : *found;
}

// Takes a world point. Edges that lead from this limb to another are still candidates, but the
// walk does not go on beyond them.
gPathEdge* gLimb::FindClosestEdge(double x, double y) const {
    if (!LimbNodeList) return nullptr;
    return LimbNodeList->FindClosestEdge({x, y}, [this](const gLimb& limb) { return &limb == this; });
}

void gLimb::AttachUnitToLimb(gUnit* unit) {
    // Must be worked out before AddChild, which makes the clip's coordinates count from the limb.
    const Vec2 position = WorldToLocal(unit->GetWorldPos());
    m_Sprite->AddChild(unit->GetMovie()->Shared());
    unit->_bAttached = true;
    unit->SetPosition(position.x, position.y);
}

// Returns a copy, so a caller may detach units while going through it. Children that are no clip,
// or whose owner is no unit, are passed over.
std::vector<gUnit*> gLimb::GetClimbers() const {
    std::vector<gUnit*> climbers;
    for (int i = m_Sprite->NumChildren() - 1; i >= 0; --i) {
        const auto* clip = dynamic_cast<const Clip*>(&m_Sprite->ChildAt(i));
        if (gUnit* unit = clip ? clip->OwnerAs<gUnit>() : nullptr) climbers.push_back(unit);
    }
    return climbers;
}
