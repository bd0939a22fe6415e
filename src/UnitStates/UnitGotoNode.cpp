/*
 * Moves the unit along the route in Unit().m_path, one child state per leg. Update plans a route
 * when there is none and starts the next leg whenever no child is running. m_curNode is the node
 * where the current leg ends, so once it equals m_targetNode the end of that leg ends the journey.
 * Deleting the path is how the other methods ask for a new search.
 */
#include "UnitStates/UnitGotoNode.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gEdgeToGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "units/gUnit.h"
#include "world/gPathMgr.h"

void UnitGotoNode::SetTarget(gPathNode* node) {
    m_targetNode = node;
    m_bArrived = false;
    m_curNode = GetNearestNode();
    // Being nearest to the target is not being there: the unit still has the rest of its edge to go.
    if (m_curNode == node) m_curNode = Unit().GetCurEdge()->GetOtherNode(node);
}

gPathNode* UnitGotoNode::GetNearestNode() const {
    return Unit().HasFooting() ? Unit().GetCurEdge()->GetClosestNode(Movie().x, Movie().y) : nullptr;
}

void UnitGotoNode::OnEnd() {
    Unit().DeletePath();
    Halt();
    UnitState::OnEnd();
}

void UnitGotoNode::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    if (IsCrossing(child)) {
        // A finished crossing needs nothing here, as Update goes on from m_curNode. An interrupted
        // one left the unit somewhere along the way, so the route is planned anew from the nearest
        // node.
        if (!child->Interrupted()) return;
        Unit().DeletePath();
        m_curNode = GetNearestNode();
    } else if (child->Finished()) {
        if (m_curNode == m_targetNode) {
            // A walk or a climb can end short of its point and is asked whether it arrived; the
            // end of another child counts as arrival.
            m_bArrived = child == &m_walk ? m_walk.IsArrived() : child != &m_climb || m_climb.IsArrived();
            Finish();
        }
        TakeOnCurEdge();
    }
}

void UnitGotoNode::Update() {
    if (!GetChild()) {
        if (m_curNode == m_targetNode) {
            m_bArrived = true;
            return Finish();
        }
        if (!m_curNode || !Unit().HasFooting()) {
            Unit().SendMessage(MSG_FALL);
            return;
        }
        if (!Unit().m_path) FindPath();
        if (Unit().m_path) StartNextLeg();
    }
    BasicUpdate();
}

void UnitGotoNode::FindPath() {
    Route path = IGame::Game()->GetPathMgr()->FindPathToNode(m_curNode, m_targetNode, GetEdgeMask());
    if (path.empty()) {
        // Nobody can reach a unit that fell into a river with no way out, so the battle could never be won.
        if (Unit().GetCurEdge()->Room == ROOM_WATER) Unit().Kill();
        return;
    }

    const bool bAtStart = Unit().GetPosition().SqDistance(path[0].Node->Position) <= MOVEMENT_PRECISIONSQ;
    // A unit already at the first node needs no leg to it, so that entry goes and the unit takes
    // the next entry's edge. An edge to a giant keeps its first entry.
    if (bAtStart && !dynamic_cast<gEdgeToGiant*>(path[1].Edge)) {
        path.erase(path.begin());
        Unit().SetCurEdge(path[0].Edge);
        m_curNode = path[0].Node;
    }
    Unit().m_path = std::move(path);
}

void UnitGotoNode::StartNextLeg() {
    gUnit& unit = Unit();
    const Route& path = *unit.m_path;
    if (path.empty()) {
        unit.DeletePath();
        StartLeg(unit.GetCurEdge(), m_curNode);
    } else if (path.back().Node != m_targetNode) {
        // Another state left it behind.
        unit.DeletePath();
        // No leg starts in this step; the next Update searches again from here.
        m_curNode = GetNearestNode();
    } else {
        // Going to the first node would be a detour if the present edge also touches the second.
        // On edge A-B with the path A, B, C, entry A is dropped and the leg leads straight to B.
        if (path.size() > 1 && unit.GetCurEdge()->ContainsNode(path[1].Node)) DropFirstEntry();
        gPathEdge* nextEdge = GetNextEdge();
        StartLeg(nextEdge ? nextEdge : unit.GetCurEdge(), path[0].Node);
        DropFirstEntry();
    }
}

void UnitGotoNode::StartLeg(gPathEdge* nextEdge, gPathNode* node) {
    if (!StartCrossing(nextEdge)) {
        gUnit& unit = Unit();
        // A node's position is in its own limb's coordinates.
        gLimb* limb = gLimbNode::LimbOf(node);
        if (limb && unit._bAttached && Movie().Parent() != limb->m_Sprite.get()) unit.HoldOnTo(*limb);

        const Vec2 point =
            m_curEdge->GetPerpendicularPoint(node->Position, unit._offset) - Vec2{0, unit.GetGroundY()};
        // Y grows downward, so a lower node gives a positive descent: from y 100 to y 300 it is
        // 200.
        const double descent = node->GetWorldPosition().y - m_curNode->GetWorldPosition().y;
        if (unit.IsOnWalkEdge()) {
            m_walk.SetStopOnArrival(false);
            m_walk.SetTarget(point);
            SetChild(&m_walk);
        } else if (descent > MIN_PARACHUTE_JUMP_HEIGHT && Stats().HaveAbility(PARACHUTE_BIT)) {
            m_parachute.SetTarget(point);
            SetChild(&m_parachute);
        } else {
            m_climb.SetTarget(point);
            SetChild(&m_climb);
        }
    }
    // Set last, because the descent is measured from the node of the previous leg.
    m_curNode = node;
}
