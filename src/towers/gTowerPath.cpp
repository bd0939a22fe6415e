// A tower in the world: the body that giants' limbs touch, the path up its stories, and how both go.
//
// The rules that the rest of the file keeps:
// - The chain has two nodes a story, its foot and its top, so story L runs from node 2L to node 2L + 1, and a
//   climb edge leads from each top to the next story's foot. The connector, a walk edge, leads from the map's
//   node under the tower to node 0.
// - Every edge of the tower marks the tower, and has the room of the ground under it: that of the first edge
//   of the map's node, which is one of the map's own.
// - A limb that touches a story hangs a helper edge on the story's foot for as long as it touches it. A
// helper
//   edge runs from the node to the limb's node, and the limb keeps a list of its helper edges, so only the
//   limb may take one away.

#include <stdexcept>
#include <utility>

#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gUtil.h"
#include "engine/ShapeSprite.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "krenn/kPhysics.h"
#include "towers/gTower.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/gPathMgr.h"

void gTower::CreateBody() {
    b2BodyDef body;
    body.position = ToB2(GetPosition() * GAME2PHY);
    m_bodyData.AttachTo(body);
    m_body = IGame::Game()->GetWorld()->CreateBody(&body);
}

void gTower::AddShape() {
    ShapeSprite* marker = gUtil::FindCollisionShape(*m_movie);
    if (!marker) return;

    // Sharing the limbs' group makes the two touch.
    const std::unique_ptr<b2Shape> shape = marker->CreateShape(GAME2PHY);
    b2FixtureDef fixture;
    fixture.shape = shape.get();
    fixture.userData.pointer = static_cast<std::uintptr_t>(m_curLevel);
    fixture.filter = kVecUtil::NewFilterData(1U << (PHYGRP_LIMB - 1),
                                             0xFFFFU & ~(1U << (PHYGRP_TOWERSPOT - 1)), PHYGRP_LIMB);
    m_body->CreateFixture(&fixture);
    marker->RemoveFromParent();
}

// A marker stands in the tower's clip.
Vec2 gTower::NodePositionConverter(Vec2 marker) const {
    return GetPosition() + marker;
}

void gTower::AddPathSegment() {
    gPathNode* foot = gUtil::CreatePathFromMarkers(
        *m_movie, [this](Vec2 marker) { return NodePositionConverter(marker); }, this);
    gPathEdge* story = foot ? foot->GetFirstEdge() : nullptr;
    if (!story)
        throw std::runtime_error("Tower clip \"" + m_movie->ClassName() + "\" needs two path markers");
    story->Node1->Name = "_towerNode1_" + std::to_string(m_curLevel);
    story->Node2->Name = "_towerNode2_" + std::to_string(m_curLevel);

    gPathEdge* link = m_pathNodes.empty() ? ConnectToMap(*foot)
                                          : gPathEdge::CreateEdge(m_pathNodes.back(), foot, EDGE_CLIMB);
    for (gPathEdge* edge : {story, link}) {
        edge->Room = m_connectorEdge->Room;
        edge->Tower = this;
    }
    m_pathNodes.insert(m_pathNodes.end(), {story->Node1, story->Node2});
}

gPathEdge* gTower::ConnectToMap(gPathNode& foot) {
    const Vec2 base = GetPosition();
    gPathNode* mapNode = IGame::Game()->GetPathMgr()->FindPathNodeAt(base.x, base.y);
    if (!mapNode) throw std::runtime_error("A tower spot does not stand on a path node");
    m_connectorEdge = gPathEdge::CreateEdge(mapNode, &foot, EDGE_WALK);
    m_connectorEdge->Room = mapNode->GetFirstEdge()->Room;
    return m_connectorEdge;
}

gPathNode* gTower::GetMapNode() const {
    return m_connectorEdge->Node1;
}

gPathNode* gTower::GetChainNode(int number) const {
    return m_pathNodes.at(static_cast<std::size_t>(number));
}

gPathNode* gTower::GetPathFromFixture(b2Fixture* fixture) const {
    return GetChainNode(2 * static_cast<int>(fixture->GetUserData().pointer));
}

void gTower::RemoveClimbingUnits() {
    for (gUnit* unit : IGame::Game()->GetUnitMgr()->GetUnits()) {
        const gPathEdge* edge = unit->GetCurEdge();
        if (edge && edge->Tower == this && edge != m_connectorEdge) unit->SendMessage(MSG_FALL);
    }
}

// In this order: whoever still stands on the tower's edges is put on the ground; the body goes, and with it
// every limb's touch, so that the limbs take their helper edges away as they hear of it; then the connector
// and the chain; then the garrison. A story whose building threw has only some of these, and each is
// undone only if it was made.
void gTower::Destroy() {
    HideAttackArea();
    if (m_connectorEdge) MoveStrandedUnits();
    if (m_body) m_body->GetWorld()->DestroyBody(std::exchange(m_body, nullptr));
    if (m_connectorEdge) m_connectorEdge->Destroy();
    if (!m_pathNodes.empty()) DestroyPathNodes();
    for (gUnit* unit : std::exchange(m_units, {})) unit->bDelete = true;
    HideTooltips();
    gActor::Destroy();
}

// Those who did not fall, such as a unit on the connector, would be left on an edge without ends.
void gTower::MoveStrandedUnits() {
    const gUnitMgr* units = IGame::Game()->GetUnitMgr();
    if (!units || m_connectorEdge->IsCleared()) return;
    for (gUnit* unit : units->GetUnits()) {
        const gPathEdge* edge = unit->GetCurEdge();
        if (edge && edge->Tower == this)
            unit->SetCurEdge(FindGroundEdge({unit->GetWorldPos().x, m_movie->y}));
    }
}

void gTower::DestroyPathNodes() {
    // Should a limb not have heard that its touch ended, its helper edges are still here.
    for (gPathNode* node : m_pathNodes) {
        for (const gPathEdge* edge : std::vector(node->Edges)) {
            if (edge->IsMapToLimbEdge()) gLimbNode::LimbOf(edge->Node2)->DisconnectDynamicEdgeTo(node);
        }
    }
    // Without them, all that lies ahead of the foot is the chain.
    std::exchange(m_pathNodes, {}).front()->DestroyAll();
}
