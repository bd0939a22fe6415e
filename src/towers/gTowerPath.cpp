// A tower in the world: the body that giants' limbs touch, and the path up its stories. The chain has two
// nodes a story, its foot and its top, and hangs from the map's node under the tower.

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

void gTower::AddPathSegment() {
    const Vec2 base = GetPosition();
    gPathNode* foot = gUtil::CreatePathFromMarkers(
        *m_movie, [base](Vec2 marker) { return base + marker; }, this);
    gPathEdge* story = foot ? foot->GetFirstEdge() : nullptr;
    if (!story)
        throw std::runtime_error("Tower clip \"" + m_movie->ClassName() + "\" needs two path markers");
    story->Node1->Name = "_towerNode1_" + std::to_string(m_curLevel);
    story->Node2->Name = "_towerNode2_" + std::to_string(m_curLevel);

    gPathEdge* link = nullptr;
    if (m_pathNodes) {
        link = gPathEdge::CreateEdge(GetChainNode(2 * m_curLevel - 1), foot, EDGE_CLIMB);
    } else {
        gPathNode* mapNode = IGame::Game()->GetPathMgr()->FindPathNodeAt(base.x, base.y);
        if (!mapNode) throw std::runtime_error("A tower spot does not stand on a path node");
        link = m_connectorEdge = gPathEdge::CreateEdge(mapNode, foot, EDGE_WALK);
        m_pathNodes = foot;
    }
    for (gPathEdge* edge : {story, link}) {
        edge->Room = GetMapNode()->GetFirstEdge()->Room;
        edge->Tower = this;
    }
}

gPathNode* gTower::GetMapNode() const {
    return m_connectorEdge->Node1;
}

gPathNode* gTower::GetChainNode(int number) const {
    return m_pathNodes->GetNodeAt(number, gPathNode::EdgeFilter_NoLimb);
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

// Those who did not fall, such as a unit on the connector, would be left on an edge without ends.
void gTower::MoveStrandedUnits() {
    const gUnitMgr* units = IGame::Game()->GetUnitMgr();
    if (!units || m_connectorEdge->IsCleared()) return;
    for (gUnit* unit : units->GetUnits()) {
        const gPathEdge* edge = unit->GetCurEdge();
        if (edge && edge->Tower == this)
            unit->_SetCurEdge(FindGroundEdge({unit->GetWorldPos().x, m_movie->y}));
    }
}

void gTower::DestroyPathNodes() {
    m_connectorEdge->Destroy();
    for (gPathNode* node = std::exchange(m_pathNodes, nullptr); node;) {
        const gPathEdge* up = node->GetFirstForwardLink(gPathNode::EdgeFilter_NoLimb);
        gPathNode* next = up ? up->Node2 : nullptr;
        for (gPathEdge* edge : std::vector(node->Edges)) {
            if (gLimb* limb = gLimbNode::LimbOf(edge->Node2)) limb->DisconnectDynamicEdgeTo(node);
            edge->Destroy();
        }
        node->DestroyAll();
        node = next;
    }
}
