/*
 * Raises skeletons ahead of the owner on its route and looks after them until they can walk. Raise
 * creates each one and keeps it in m_skeletons, where Update plays its birth animation.
 * ReleaseSkeletons then hands the whole group to the unit manager and empties the list, so a
 * skeleton is driven from here only while it is rising.
 */
#include "units/gSummonSkeletonSkill.h"

#include <algorithm>

#include "UnitStates/UnitFollowWaypoint.h"
#include "core/IGame.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "krenn/kMath.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/gEnemyMgr.h"
#include "world/gMap.h"
#include "world/gPathMgr.h"

namespace {

constexpr double END_GAME_DELAY = 3;  // longer than the rising, during which they do not count as enemies
constexpr double SPREAD = 40;

const UnitFollowWaypoint* GetFollowState(const gUnit& unit) {
    return unit.GetRootState().GetChildByType<UnitFollowWaypoint>();
}

bool IsDryGround(const gPathEdge& edge) {
    return edge.Room != ROOM_WATER && edge.IsMapEdge();
}

}  // namespace

void gSummonSkeletonSkill::Activate() {
    gUnitSkill::Activate();
    if (ShouldActivate()) Perform([this] { SummonSkeleton(); });
}

void gSummonSkeletonSkill::Update() {
    gUnitSkill::Update();
    const auto hasRisen = [](const gUnit* unit) { return unit->GetCurrentAnim() == "birth_end"; };
    // One risen skeleton releases the whole group. all_of is also true for an empty list, and the
    // release then does nothing.
    if (std::ranges::any_of(m_skeletons, hasRisen) || std::ranges::all_of(m_skeletons, &gUnit::IsDead)) {
        ReleaseSkeletons();
    }
    // Whatever was released above has left the list, so its movie is not advanced here as well.
    for (const gUnit* skeleton : m_skeletons) skeleton->GetMovie()->Update(Time::fixedDeltaTime);
}

void gSummonSkeletonSkill::Destroy() {
    // Marked before the release, which hands them over but starts none of them walking.
    for (gUnit* skeleton : m_skeletons) skeleton->bDelete = true;
    ReleaseSkeletons();
}

bool gSummonSkeletonSkill::ShouldActivate() const {
    const Vec2 position = m_owner->GetWorldPos();
    const UnitFollowWaypoint* follow = GetFollowState(*m_owner);
    if (!follow || m_owner->IsClimbing() || !IGame::Game()->GetMap()->GetBounds().Touches(position))
        return false;

    const auto& route = follow->GetWaypoint();
    const auto next = static_cast<std::size_t>(follow->GetCurWaypointNodeIndex());
    // With no node after the next one, the route is too near its end.
    if (next + 1 >= route.size()) return false;

    // The way left is the distance to the next node plus the legs after it: 50, 100 and 80 make
    // 230, enough for a Var2 of 200.
    double remaining = position.Distance(route[next]->GetWorldPosition());
    for (std::size_t i = next + 1; i < route.size(); ++i) {
        remaining += route[i - 1]->GetWorldPosition().Distance(route[i]->GetWorldPosition());
    }
    return remaining >= GetSkillDesc().Var2;
}

void gSummonSkeletonSkill::SummonSkeleton() {
    IGame::Game()->GetEnemyMgr()->DelayEndGame(END_GAME_DELAY);
    const Vec2 centre = FindSummoningPoint() - Vec2{0, m_owner->GetGroundY() + GROUND_WIDTH};
    gPathNode* goal = GetFollowState(*m_owner)->GetWaypoint().back();
    for (int i = 0; i < GetSkillDesc().Var1; ++i) {
        // Each skeleton gets its own sideways shift of up to 40, so that they do not rise in one
        // spot.
        Raise(centre + Vec2{kMath::RandomRange(-SPREAD, SPREAD), 0}, goal);
    }
}

// Along the straight lines to the waypoint after the next and on from there; the goal, if that is nearer.
Vec2 gSummonSkeletonSkill::FindSummoningPoint() const {
    const UnitFollowWaypoint& follow = *GetFollowState(*m_owner);
    const auto& route = follow.GetWaypoint();
    const auto afterNext = static_cast<std::size_t>(follow.GetCurWaypointNodeIndex()) + 1;

    Vec2 point = m_owner->GetFeet();
    double left = SUMMON_DISTANCE;
    // If there is no waypoint after the next, the walk starts with the last node instead of
    // running past the end.
    for (std::size_t i = std::min(afterNext, route.size() - 1); i < route.size(); ++i) {
        const Vec2 leg = route[i]->GetWorldPosition() - point;
        // With 100 to go and legs of 60 and 80, the first leg leaves 40, and the point lies 40
        // into the second.
        if (leg.Length() >= left) return point + leg.Normalized() * left;
        left -= leg.Length();
        point += leg;
    }
    return point;
}

void gSummonSkeletonSkill::Raise(Vec2 point, gPathNode* goal) {
    gPathEdge* edge = IGame::Game()->GetPathMgr()->FindClosestEdge(point.x, point.y, IsDryGround);
    // Without a dry map edge this skeleton is skipped, and the others are still tried.
    if (!edge) return;

    const auto desc = gDataBank::GetInstance().GetUnitDesc("Skeleton", 0);
    gUnit& skeleton = IGame::Game()->GetUnitMgr()->Create(desc, point, PARTY_ENEMY);
    skeleton._offset = kMath::RandomRange(-GROUND_WIDTH, GROUND_WIDTH);
    gDataBank::InitializeAbilityClasses(&skeleton, desc->Abilities);
    skeleton.StandOn(edge, edge->GetClosestPoint(point.x, point.y));
    // The route is the goal alone; walking starts when ReleaseSkeletons enters the state.
    skeleton.GetRootState().GetState<UnitFollowWaypoint>().SetWaypoint({goal});
    skeleton.PlayAnim("birth");
    m_skeletons.push_back(&skeleton);
}

// Those that did not live to stand are handed over too, so that the manager sees to their end.
void gSummonSkeletonSkill::ReleaseSkeletons() {
    for (gUnit* skeleton : m_skeletons) {
        IGame::Game()->GetUnitMgr()->AddUnit(*skeleton);
        if (!skeleton->IsDeadOrDeleted()) skeleton->GetRootState().Enter<UnitFollowWaypoint>();
    }
    m_skeletons.clear();
}
