/*
 * Takes a unit to a point on any edge, on the map or on a giant, by planning a route of nodes and
 * covering it in legs. SetTarget only records what changed: a new edge waits for Think to plan
 * again, while a new point on the unit's own edge re-aims the running child. Update starts a leg
 * whenever none is running, as a walk, a climb or a crossing between map and limb. The heading
 * ties these together, telling whether the unit awaits a new plan, follows its path or is on the
 * final stretch.
 */
#include "UnitStates/UnitGotoEdgePoint.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "krenn/kUtil.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"
#include "units/gUnit.h"
#include "world/gPathMgr.h"

namespace {

// How far a garrison unit will go, in attack radii of its tower.
constexpr double MAX_WAY_TO_GIANT = 2;
constexpr double MAX_WAY = 3;

bool IsBetween(double value, double a, double b) {
    // Both ends are excluded, so two equal bounds never match. On a level edge, y therefore says
    // nothing and x decides.
    return value > std::min(a, b) && value < std::max(a, b);
}

}  // namespace

void UnitGotoEdgePoint::SetTarget(gPathEdge* edge, Vec2 point, bool bOffset, double tolerance) {
    m_bOffset = bOffset;
    m_tolerance = tolerance;
    if (edge != m_targetEdge) {
        m_targetEdge = edge;
        m_bArrived = false;
        m_heading = Heading::NewEdge;
    }
    if (point == m_targetPos) return;

    m_targetPos = point;
    // Away from the target edge, or before a new plan, storing the point is enough, as the last
    // leg reads it when it starts.
    if (Unit().GetCurEdge() != edge || m_heading == Heading::NewEdge) return;
    // On its own edge the unit moves in the coordinates of that edge's nodes.
    m_heading = Heading::Target;
    if (ChildIs(m_climb)) AimClimb(point);
    if (ChildIs(m_walk)) AimWalk(point);
}

void UnitGotoEdgePoint::OnBegin() {
    m_bArrived = false;
    m_heading = Heading::Path;
    ClearInterrupt();
    if (m_targetEdge && !GiveUpIfTargetIsGone()) PlanPath();
}

void UnitGotoEdgePoint::OnEnd() {
    UnitState::OnEnd();
    Unit().DeletePath();
    Halt();
    // The target is dropped along with the path, so SetTarget has to be called again before the
    // state is reused.
    m_targetEdge = m_curEdge = nullptr;
    m_curNode = m_legEnd = nullptr;
    m_targetPos = {};
    m_bOffset = true;
    m_heading = Heading::Path;
}

void UnitGotoEdgePoint::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    if (IsCrossing(child)) {
        // Without a path the next Think plans a new one from where the unit now is.
        if (child->Interrupted()) Unit().DeletePath();
        return;
    }
    if (!(child == &m_walk ? m_walk.IsArrived() : m_climb.IsArrived())) return;

    TakeOnCurEdge();
    m_curNode = m_legEnd;
    gLimb* limb = gLimbNode::LimbOf(m_legEnd);
    // On reaching a limb node, a climbing unit that is on a limb takes hold of the limb that node
    // belongs to.
    if (child == &m_climb && limb && Unit().GetLimb()) Unit().HoldOnTo(*limb);
    if (m_heading == Heading::Target) {
        m_bArrived = true;
        Finish();
    }
}

void UnitGotoEdgePoint::Update() {
    if (GiveUpIfTargetIsGone()) return;
    // No leg starts while a new edge awaits its plan, since the stored path still leads to the old
    // one.
    if (!GetChild() && m_heading != Heading::NewEdge) StartNextLeg();
    BasicUpdate();
}

void UnitGotoEdgePoint::Think() {
    if (GiveUpIfTargetIsGone()) return;

    const std::optional<Route>& path = Unit().m_path;
    // Only the next edge is examined, so a break further along is noticed once the unit gets near
    // it.
    const bool bWayIsCut = path && !path->empty() && GetNextEdge() && GetNextEdge()->IsCleared();
    if (path && m_heading != Heading::NewEdge && !bWayIsCut) return;
    // The running leg is stopped before its path is deleted. Update starts the first leg of the
    // new plan, as there is then no child.
    SetChild(nullptr);
    Unit().DeletePath();
    PlanPath();
    if (m_heading == Heading::NewEdge) m_heading = Heading::Path;
}

bool UnitGotoEdgePoint::GiveUpIfTargetIsGone() {
    if (m_targetEdge && !m_targetEdge->IsCleared()) return false;
    m_targetEdge = nullptr;
    Finish();
    return true;
}

void UnitGotoEdgePoint::PlanPath() {
    gUnit& unit = Unit();
    if (!unit.HasFooting()) return Finish();

    const Vec2 position = unit.GetWorldPos();
    // The route runs between nodes: from the one nearest the unit on its own edge to the one
    // nearest the target point on the target edge. The last leg covers the rest.
    m_curNode = unit.GetCurEdge()->GetClosestNode(position.x, position.y);
    gPathNode* goal = m_targetEdge->GetClosestNode(m_targetPos.x, m_targetPos.y);
    Route path = IGame::Game()->GetPathMgr()->FindPathToNode(m_curNode, goal, GetEdgeMask());
    if (path.empty()) return Finish();

    // Without this the unit would first go back to a node behind it. Standing at x = 50 between
    // nodes at 0 and 100, with the path leading from 0 to 100, it heads straight for 100.
    if (StandsOnFirstStretch(path)) path.erase(path.begin());
    if (StraysTooFar(path)) return Finish();
    unit.m_path = std::move(path);
}

bool UnitGotoEdgePoint::StandsOnFirstStretch(const Route& path) const {
    const gPathEdge* edge = Unit().GetCurEdge();
    if (path.size() < 2 || path[0].Edge != edge || path[1].Edge != edge) return false;
    const Vec2 position = Unit().GetWorldPos();
    const Vec2 a = path[0].Node->GetWorldPosition();
    const Vec2 b = path[1].Node->GetWorldPosition();
    return IsBetween(position.x, a.x, b.x) || IsBetween(position.y, a.y, b.y);
}

// The climb up a giant does not count, only the way to its foot.
bool UnitGotoEdgePoint::StraysTooFar(const Route& path) const {
    // Units without a tower may go any distance. With an attack radius of 100, a path to a map
    // edge may be 300 long, while one to a giant may have its first limb node at up to 200.
    if (!m_bDistanceCheck || !Unit()._tower) return false;
    const double radius = Unit()._tower->GetTowerDesc()->AttackRadius;
    if (!m_targetEdge->IsLimbEdge()) return path.back().Distance > MAX_WAY * radius;

    const auto foot = std::ranges::find_if(path, &gPathNode::IsLimbNode, &gPathfindingNode::Node);
    return foot != path.end() && foot->Distance > MAX_WAY_TO_GIANT * radius;
}

void UnitGotoEdgePoint::StartNextLeg() {
    gUnit& unit = Unit();
    gPathEdge* edge = unit.GetCurEdge();
    // On the target edge the leg ends at the target point; Node2 only serves as the leg's node.
    if (edge == m_targetEdge) return StartLeg(edge, edge->Node2);
    if (!unit.m_path) return;
    if (!unit.HasFooting()) return Finish();

    const Route& path = *unit.m_path;
    // An empty path means the last node has been reached, and it lies on the target edge, so the
    // unit can be put there.
    if (path.empty()) {
        unit.SetCurEdge(m_targetEdge);
        return StartLeg(m_targetEdge, m_targetEdge->Node2);
    }
    if (path.size() > 1 && path[1].Edge == edge && edge->ContainsNode(path[1].Node)) DropFirstEntry();

    // A path that starts at its goal has no edge of its own.
    gPathEdge* nextEdge = GetNextEdge() ? GetNextEdge() : edge;
    // No leg is started onto a cleared edge; Think finds the way cut and plans again.
    if (nextEdge->IsCleared()) return;
    StartLeg(nextEdge, path[0].Node);
    DropFirstEntry();
}

void UnitGotoEdgePoint::StartLeg(gPathEdge* nextEdge, gPathNode* node) {
    m_legEnd = node;
    // A crossing is a state of its own, so no walk or climb is aimed for this leg.
    if (StartCrossing(nextEdge)) return;

    gUnit& unit = Unit();
    const bool bLast = unit.GetCurEdge() == m_targetEdge;
    if (bLast) m_heading = Heading::Target;
    const Vec2 end = bLast ? m_targetPos : node->Position;  // in the coordinates of the edge's nodes
    gLimb* limb = gLimbNode::LimbOf(node);

    if (unit.IsClimbing()) {
        const gLimb* fromLimb = gLimbNode::LimbOf(m_curNode);
        // A change of limb comes before the aim, because the aim is converted for the parent the
        // clip has at that moment.
        if (limb && fromLimb && limb != fromLimb) unit.HoldOnTo(*limb);
        // The last climb is aimed at the target point as it is given, as SetTarget aims it when it moves.
        AimClimb(bLast ? end : InClipParent(limb, end));
        SetChild(&m_climb);
    } else if (unit.IsOnWalkEdge()) {
        AimWalk(InClipParent(limb, end));
        SetChild(&m_walk);
    }
}

void UnitGotoEdgePoint::AimWalk(Vec2 point) {
    // A walking clip's origin lies above its feet by the ground offset, so the aim is raised by as
    // much to put the feet on the line.
    m_walk.SetTarget(InLane(point) - Vec2{0, m_bOffset ? Unit().GetGroundY() : 0}, GetLegTolerance());
    // Stopping only on the final stretch lets the unit pass through the nodes between without a
    // halt.
    m_walk.SetStopOnArrival(m_heading == Heading::Target);
}

void UnitGotoEdgePoint::AimClimb(Vec2 point) {
    m_climb.SetTarget(InLane(point), GetLegTolerance());
}

Vec2 UnitGotoEdgePoint::InLane(Vec2 point) const {
    // The unit's own offset shifts the point across the edge, so units with different offsets keep
    // beside each other; without bOffset the exact point is used.
    return m_bOffset ? m_curEdge->GetPerpendicularPoint(point, Unit()._offset) : point;
}

// A node off the giants lies in the map's coordinates, and its point is taken as it is.
Vec2 UnitGotoEdgePoint::InClipParent(const gLimb* limb, Vec2 point) const {
    return limb ? kUtil::ToLocal(*Movie().Parent(), *limb->m_Sprite, point) : point;
}
