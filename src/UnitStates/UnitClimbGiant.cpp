/*
 * Brings a unit from its map edge onto a giant's limb in two stages. SetPathEdge stores the helper
 * edge and sends a walk or climb child to the node where the unit's edge meets it. When that child
 * arrives, the unit is put on the connector edge, and from then on each Update steers it towards a
 * contact point worked out afresh. The state ends well once the limb's shape contains the unit. It
 * ends interrupted if the link, the footing or the giant is lost, or if waiting at the contact
 * point brings nothing.
 */
#include "UnitStates/UnitClimbGiant.h"

#include "giants/gEdgeToGiant.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "krenn/kPhysics.h"
#include "krenn/kVecUtil.h"

namespace {

// Only time spent standing at the contact point counts, since each step of movement sets the timer
// back to zero.
constexpr double MAX_WAIT_SECONDS = 2;

// Where the way from one point to the other enters the limb's shape, if it does.
std::optional<Vec2> FindEntry(const gLimb& limb, Vec2 from, Vec2 to) {
    const b2Fixture* fixture = limb.Body ? limb.Body->GetFixtureList() : nullptr;
    if (!fixture || from == to) return std::nullopt;
    b2RayCastOutput hit;
    if (!fixture->RayCast(&hit, {ToB2(from * GAME2PHY), ToB2(to * GAME2PHY), 1}, 0)) return std::nullopt;
    // The fraction is a share of the way, so it applies to map coordinates although the ray was
    // cast in physics units. From (0, 0) to (100, 0), a fraction of 0.3 gives (30, 0).
    return from + (to - from) * hit.fraction;
}

// The point of that way that is nearest to the limb's first edge.
Vec2 FindNearestPoint(const gLimb& limb, Vec2 from, Vec2 to) {
    const gPathEdge& edge = *limb.LimbNodeList->GetFirstEdge();
    const Vec2 start = edge.Node1->GetWorldPosition();
    Vec2 point = kVecUtil::GetClosestPointOnLine1(from, to, start, edge.Node2->GetWorldPosition());
    // The y axis points down, so a point below the edge's start is raised by the width of the
    // ground.
    if (point.y > start.y) point.y -= GROUND_WIDTH;
    return point;
}

}  // namespace

// Node2 of the helper edge must be a limb node, as the cast doesn't check it. A unit already on
// the connector needs no first stage and goes straight to the approach.
void UnitClimbGiant::SetPathEdge(gEdgeToGiant* helperEdge) {
    m_helperEdge = helperEdge;
    m_limbNode = static_cast<gLimbNode*>(helperEdge->Node2);
    const gPathEdge* edge = Unit().GetCurEdge();
    m_bClimbingOn = edge == helperEdge->ConnectorEdge;
    if (m_bClimbingOn || !Unit().HasFooting()) return;

    // Node2 is taken without a test, so this relies on the unit's edge sharing one of its ends
    // with the helper edge.
    const gPathNode* meetingNode = helperEdge->ContainsNode(edge->Node1) ? edge->Node1 : edge->Node2;
    if (edge->Type == EDGE_WALK) {
        m_walk.SetTarget(meetingNode->GetWorldPosition());
        SetChild(&m_walk);
    } else {
        m_climb.SetTarget(meetingNode->GetWorldPosition());
        SetChild(&m_climb);
    }
}

void UnitClimbGiant::OnBegin() {
    if (Unit().IsClimbing()) {
        Unit().PlayAnim(ANIM_CLIMB);
    } else {
        Unit().KeepPlaying(ANIM_WALK);
    }
    m_waitTimer = 0;
    ClearInterrupt();
}

// Update reads the cleared helper edge as the sign that the state ended during BasicUpdate, so the
// pointers must be reset here.
void UnitClimbGiant::OnEnd() {
    UnitState::OnEnd();
    Halt();
    m_helperEdge = nullptr;
    m_limbNode = nullptr;
}

void UnitClimbGiant::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    // A child that stopped short changes nothing. The connector is checked only on arrival,
    // because the limb may have lost touch with the map during the walk.
    if (!(child == &m_walk ? m_walk.IsArrived() : m_climb.IsArrived())) return;
    if (!m_helperEdge->ConnectorEdge) return GiveUp();

    Unit().DetachFromLimb();
    Unit().SetCurEdge(m_helperEdge->ConnectorEdge);
    m_bClimbingOn = true;
    BeginAgain();
}

void UnitClimbGiant::Update() {
    BasicUpdate();
    if (!m_helperEdge) return;  // the unit fell, which ended this state
    if (m_helperEdge->IsCleared() || !Unit().HasFooting() || m_limbNode->Limb->m_Owner->IsDeadOrDeleted()) {
        return GiveUp();
    }
    if (m_bClimbingOn) ApproachLimb();
}

void UnitClimbGiant::ApproachLimb() {
    gUnit& unit = Unit();
    const Vec2 position = unit.GetWorldPos();
    const Vec2 contact = FindContactPoint();
    if (position.SqDistance(contact) <= MOVEMENT_PRECISIONSQ) {
        Halt();
        m_waitTimer += Time::fixedDeltaTime;
    } else {
        MoveTo(contact, unit.IsClimbing() ? Stats().ClimbSpeed : Stats().Speed);
        m_waitTimer = 0;
    }

    gLimb& limb = *m_limbNode->Limb;
    // This is tested on the way too, not just at the contact point, so a limb that swings over the
    // unit picks it up early.
    if (limb.EnableClimb && limb.Contains(position)) {
        unit.SetCurEdge(m_limbNode->GetFirstEdge());
        unit.PlayAnim(ANIM_CLIMB);
        unit.HoldOnTo(limb);
        Finish();
    } else if (m_waitTimer >= MAX_WAIT_SECONDS) {
        GiveUp();
        unit.DeletePath();
    }
}

Vec2 UnitClimbGiant::FindContactPoint() const {
    const gPathEdge& edge = *Unit().GetCurEdge();
    const gLimb& limb = *m_limbNode->Limb;
    const Vec2 from = edge.Node1->GetWorldPosition();
    const Vec2 to = edge.Node2->GetWorldPosition();
    const std::optional<Vec2> entry = FindEntry(limb, from, to);
    const Vec2 point = entry ? *entry : FindNearestPoint(limb, from, to);
    if (edge.Type == EDGE_CLIMB) return point;

    // On a walk edge the point is moved off the line, to the side facing away from the limb node.
    // With an axis of (0, 1) and a difference of (30, -40), sideways is (0, -40), and the shift is
    // one ground width upwards.
    const Vec2 away = point - m_limbNode->GetWorldPosition();
    const Vec2 sideways{away.x * edge.PerpendicularAxis.x, away.y * edge.PerpendicularAxis.y};
    return point + sideways.Normalized() * GROUND_WIDTH;
}

void UnitClimbGiant::GiveUp() {
    // The interrupt is set first so that a parent told of the end by Finish can already see it.
    Interrupt();
    Finish();
}
