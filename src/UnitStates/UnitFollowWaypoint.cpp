/*
 * Drives a unit along its list of waypoints and decides which child state may interrupt the walk.
 * Messages and Think set such a child, and when it finishes, OnChildFinished updates the place on
 * the route and begins again, which resumes the walk to the current waypoint. The index is the
 * shared thread: arrivals advance it, displacements recompute it, and the distance rating and the
 * teleport read it. Once it equals the route's length, the unit walks off the map and is deleted
 * there.
 */
#include "UnitStates/UnitFollowWaypoint.h"

#include <algorithm>
#include <utility>

#include "UnitStates/GiantAttackUnit.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "units/gUnitSkill.h"
#include "world/gPathMgr.h"

namespace {

// More than any squared distance on a map, so that waypoints left always outweigh pixels left.
constexpr double RATING_PER_WAYPOINT = 1e8;

}  // namespace

UnitFollowWaypoint::UnitFollowWaypoint(gUnit& unit) : UnitState(unit) {
    if (unit.AsGiant()) m_giantAttack = std::make_unique<GiantAttackUnit>(unit);
}

// Defined here because the header only declares GiantAttackUnit, and unique_ptr needs the complete
// type to delete it.
UnitFollowWaypoint::~UnitFollowWaypoint() = default;

void UnitFollowWaypoint::SetWaypointStart(int index) {
    // The limit applies only once a route is set. With 5 waypoints, an index of 9 becomes 4, while
    // with none the 9 is stored as it is.
    m_index = m_route.empty() ? index : std::min(index, NumWaypoints() - 1);
}

// A unit past its last waypoint that finds its feet again, after a fall, has no route left to take up: it
// goes on leaving the map.
void UnitFollowWaypoint::OnBegin() {
    // With an empty route neither branch applies, and the unit stays without a child.
    if (!IsRouteDone()) {
        m_gotoNode.SetTarget(GetCurWaypoint());
        SetChild(&m_gotoNode);
    } else if (!m_route.empty() && Unit().HasFooting()) {
        WalkOff();
    }
}

void UnitFollowWaypoint::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    if (Unit().IsDead()) return;

    if (child == &m_gotoNode) {
        // The walk may have been aimed at another node than the one now due, so an arrival counts
        // only if the two agree. Otherwise the index stays and the unit sets out again.
        const bool bAtWaypoint = !IsRouteDone() && m_gotoNode.GetTargetNode() == GetCurWaypoint();
        if (m_gotoNode.IsArrived() && bAtWaypoint) PassWaypoint();
    } else if (child == &m_thrown || child == &m_parachute || child == &m_teleport) {
        FindPlaceOnRoute();
    }
    BeginAgain();
}

void UnitFollowWaypoint::Update() {
    BasicUpdate();
    gUnit& unit = Unit();
    // A dead unit still in a fall or throw is left to finish it, so the body doesn't stop in
    // mid-air.
    if (unit.IsDead() && !ChildIs(m_falling, m_thrown)) return Finish();
    if (LeaveWithGiant()) return;
    AnswerEngagementFromTheAir();

    if (m_bWalkingOff && unit.IsOffMap()) {
        // The callback is optional, and it runs while the unit is not yet flagged for deletion.
        if (gUnit::fnUnitReachedGoal) gUnit::fnUnitReachedGoal(unit);
        Finish();
        unit.bDelete = true;
    }
}

bool UnitFollowWaypoint::LeaveWithGiant() {
    if (!Unit()._bAttached) return false;
    const gLimb* limb = Unit().GetLimb();
    if (limb && !limb->m_Owner->_bDeleteSoon && !limb->m_Owner->bDelete) return false;
    Unit().bDelete = true;
    return true;
}

bool UnitFollowWaypoint::IsGiantAttack(const AIState* state) const {
    // The null test matters: units other than giants have no attack state, and a missing child
    // would otherwise equal it.
    return state && state == m_giantAttack.get();
}

void UnitFollowWaypoint::PassWaypoint() {
    ++m_index;
    if (!Unit().HasStateFlag(UNITSTATE_ENTRANCESOUND)) return;
    // Clearing the flag makes the entrance sound a matter of the first waypoint passed only.
    Unit().ClearStateFlags(UNITSTATE_ENTRANCESOUND);
    if (!Stats().EntranceSound.empty()) SoundMgr::GetInstance().PlayOnce(Stats().EntranceSound);
}

void UnitFollowWaypoint::FindPlaceOnRoute() {
    const gPathEdge* edge = Unit().GetCurEdge();
    for (int i = 0; edge && i < NumWaypoints(); ++i) {
        // The search doesn't stop at the first match, so the later waypoint wins: on an edge
        // joining waypoints 2 and 3 the index becomes 3, and the unit doesn't turn back. With no
        // match the index stays.
        if (edge->ContainsNode(m_route[static_cast<std::size_t>(i)])) m_index = i;
    }
}

// The edge that a unit lands on past the end of its route may lead anywhere, so it keeps the way it first
// took.
void UnitFollowWaypoint::WalkOff() {
    gUnit& unit = Unit();
    if (m_bWalkingOff) {
        unit.GetVelocity() = m_walkOffVelocity;
        unit.SetCurEdge(nullptr);
    } else {
        m_bWalkingOff = true;
        unit.WalkOffPast(m_route.back());
        m_walkOffVelocity = unit.GetVelocity();
    }
    if (unit._bAttached) {
        unit.KeepPlaying(ANIM_CLIMB);
    } else {
        unit.KeepWalking();
    }
}

void UnitFollowWaypoint::Think() {
    RateDistance();
    // Melee units and giants don't look for targets here; they start to fight when engaged.
    if (!Unit().IsMelee() && !Unit().AsGiant()) ChooseRangedTarget();
    FireSkill();
    UnitState::Think();
}

void UnitFollowWaypoint::RateDistance() {
    // A lower rating means closer to the goal. With 5 waypoints, index 3 and 100 pixels to go, it
    // is 2 * 1e8 + 10000, so a unit one waypoint behind always rates higher.
    Unit().m_distanceRating = IsRouteDone()
                                  ? 0
                                  : (NumWaypoints() - m_index) * RATING_PER_WAYPOINT +
                                        GetCurWaypoint()->GetWorldPosition().SqDistance(Unit().GetPosition());
}

void UnitFollowWaypoint::ChooseRangedTarget() {
    gUnit& unit = Unit();
    if (ChildIs(m_attackUnit)) {
        const gUnit* target = m_attackUnit.GetTarget();
        if (!target) return;
        const gPathEdge* theirs = target->GetCurMapEdge();
        const gPathEdge* ours = unit.GetCurEdge();
        // A fight ends when the target is in another room, or when either side has no edge to tell
        // the room by.
        if (!theirs || !ours || theirs->Room != ours->Room) m_attackUnit.Finish();
    } else if (!unit.HasStateFlag(UNITSTATE_NOATTACK) && !m_bWalkingOff &&
               !ChildIs(m_thrown, m_falling, m_stunned, m_parachute, m_teleport)) {
        FindEnemy();
    }
}

void UnitFollowWaypoint::FindEnemy() {
    gUnit* enemy = Unit().FindClosestEnemyInTowerRange();
    if (!enemy || (ChildIs(m_attackUnit) && m_attackUnit.GetTarget() == enemy)) return;
    m_attackUnit.SetTarget(enemy);
    SetChild(&m_attackUnit);
}

void UnitFollowWaypoint::FireSkill() {
    if (m_bWalkingOff || ChildIs(m_thrown, m_falling, m_stunned)) return;
    for (const auto& skill : Unit().GetSkillList()) {
        if (!skill->IsReady()) continue;
        // Teleport is passed over during a fight, but skills after it in the list still get their
        // chance.
        if (ChildIs(m_attackUnit) && skill->GetSkillDesc().Name == ABILITY_TELEPORT) continue;
        // At most one skill fires per call, the first one ready in list order.
        return skill->Activate();
    }
}

bool UnitFollowWaypoint::SendMessage(const UnitMessage& message) {
    if (Finished()) return false;
    // Unlocking is handled before the lock test below, which turns away everything else; in the
    // other order a locked unit could never be released.
    if (message.Id == MSG_UNLOCKUNIT) {
        if (ChildIs(m_locked)) m_locked.Finish();
        return true;
    }
    if (ChildIs(m_locked)) return false;

    switch (message.Id) {
    case MSG_ENGAGE: OnEngaged(*message.Get<gUnit*>()); return true;
    case MSG_GIANT_ATTACK: OnGiantAttackOrdered(message.Get<std::string>()); return false;
    case MSG_THROWUNIT:
        m_thrown.SetForce(message.Get<ThrowForce>());
        // A unit thrown again in flight only gets the new force; its running state isn't started
        // over.
        if (!ChildIs(m_thrown)) SetChild(&m_thrown);
        return true;
    case MSG_FALL: SetChild(&m_falling); return true;
    case MSG_STUNNED:
        // The message counts as handled although no stun follows, because a unit leaving the map
        // or in the air keeps its course.
        if (m_bWalkingOff || ChildIs(m_falling, m_thrown) || IsInState<UnitParachute>()) return true;
        m_stunned.SetDuration(message.Get<double>());
        SetChild(&m_stunned);
        return true;
    case MSG_PARACHUTE:
        m_parachute.SetTarget(message.Get<Vec2>());
        SetChild(&m_parachute);
        return true;
    case MSG_TELEPORT:
        // The destination is measured from the current waypoint, so there must be one.
        if (IsRouteDone()) return false;
        m_teleport.SetDestination(FindTeleportDestination(message.Get<double>()));
        SetChild(&m_teleport);
        return true;
    case MSG_PERFORMSKILL:
        m_performSkill.SetSkillCb(message.Get<SkillEffect>());
        SetChild(&m_performSkill);
        return true;
    case MSG_LOCKUNIT: SetChild(&m_locked); return true;
    default: return false;
    }
}

void UnitFollowWaypoint::OnEngaged(gUnit& engager) {
    if (Unit().HasStateFlag(UNITSTATE_NOATTACK) || m_bWalkingOff) return;
    if (ChildIs(m_attackUnit, m_thrown, m_stunned, m_performSkill) || IsInState<UnitParachute>()) return;

    gGiant* giant = Unit().AsGiant();
    if (!giant) {
        if (ChildIs(m_falling) && m_falling.IsInAir()) {
            m_engagedInAir = &engager;  // it would fight where it hangs
            return;
        }
        m_attackUnit.SetTarget(&engager);
        return SetChild(&m_attackUnit);
    }
    // A giant answers only while walking its route with an attack ready. SelectAttack may find
    // nothing that suits, and the optional callback can still veto the choice.
    if (!ChildIs(m_gotoNode) || !giant->IsAttackReady()) return;
    const gGiantAttackDesc* attack = giant->SelectAttack(engager);
    if (!attack || (giant->AttackStartingCb && !giant->AttackStartingCb(*giant, *attack))) return;
    m_giantAttack->SetAttackDesc(attack);
    SetChild(m_giantAttack.get());
}

// One engaged in mid-air takes up the fight once it has landed, unless something else has befallen it by
// then.
void UnitFollowWaypoint::AnswerEngagementFromTheAir() {
    if (!m_engagedInAir || (ChildIs(m_falling) && m_falling.IsInAir())) return;
    // The pointer is cleared before it is answered, so each engagement is taken up once at most.
    gUnit* engager = std::exchange(m_engagedInAir, nullptr);
    // The falling state still being the child means the unit is lying where it landed; the fight
    // then replaces the rest of that wait.
    if (ChildIs(m_falling) && !Unit().IsDead() && !engager->IsDeadOrDeleted()) OnEngaged(*engager);
}

void UnitFollowWaypoint::OnGiantAttackOrdered(const std::string& name) {
    const gGiant* giant = Unit().AsGiant();
    // Unlike an engagement, an order doesn't ask whether the giant is walking: it replaces any
    // child except a giant attack under way.
    if (!giant || !giant->IsAttackReady() || IsGiantAttack(GetChild())) return;
    if (const gGiantAttackDesc* attack = giant->GetAttackDesc(name)) {
        m_giantAttack->SetAttackDesc(attack);
        SetChild(m_giantAttack.get());
    }
}

// A jump reaches at least the next waypoint, and at most the last.
EdgePoint UnitFollowWaypoint::FindTeleportDestination(double distance) const {
    // The straight way to the current waypoint is used up first. For a distance of 300 with the
    // waypoint 100 away, 200 are left; stretches of 150 and 120 then put the unit 50 into the
    // second.
    double left = distance - Unit().GetWorldPos().Distance(GetCurWaypoint()->GetWorldPosition());
    for (auto i = static_cast<std::size_t>(m_index); i + 1 < m_route.size(); ++i) {
        const Route path =
            IGame::Game()->GetPathMgr()->FindPathToNode(m_route[i], m_route[i + 1], EDGEMASK_ALL);
        for (std::size_t k = 1; k < path.size(); ++k) {
            const Vec2 from = path[k - 1].Node->GetWorldPosition();
            const Vec2 to = path[k].Node->GetWorldPosition();
            // Path entries hold running totals, so a stretch is the difference between neighbours.
            const double length = path[k].Distance - path[k - 1].Distance;
            // This can hold only on the first stretch, when the jump is no longer than the way to
            // the current waypoint, and it yields the path's starting node.
            if (left <= 0) return {from, path[0].Edge};
            if (left == length) return {to, path[k].Edge};
            if (left < length) return {from + (to - from).Normalized() * left, path[k].Edge};
            left -= length;
        }
    }
    return {m_route.back()->GetWorldPosition(), m_route.back()->GetFirstEdge()};
}
