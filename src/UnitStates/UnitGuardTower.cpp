/*
 * Keeps a guard at its post by a tower spot: it takes up a fight only with a unit near the spot,
 * calls its fellows to it, and goes back when the disturbance ends. Guards of a gang list one
 * another in m_gang and strike themselves from the others' lists as they leave, so the one whose
 * list is empty enables the spot.
 */
#include "UnitStates/UnitGuardTower.h"

#include <algorithm>
#include <utility>

#include "krenn/kUtil.h"
#include "towers/gTowerSpot.h"
#include "units/gUnit.h"

void UnitGuardTower::SetTowerSpot(gTowerSpot* spot, gPathEdge* postEdge, Vec2 postPoint) {
    m_towerSpot = spot;
    m_post = {postPoint, postEdge};
}

void UnitGuardTower::RemoveGang(gUnit* fellow) {
    const auto found = std::ranges::find(m_gang, fellow);
    if (found != m_gang.end())
        kUtil::RemoveUnordered(m_gang, static_cast<std::size_t>(found - m_gang.begin()));
}

void UnitGuardTower::OnEnd() {
    UnitState::OnEnd();
    LeaveGang();
}

// A guard that is removed without dying must not hold the spot for ever.
void UnitGuardTower::Destroy() {
    if (Unit().bDelete && !m_towerSpot->IsDestroyed()) LeaveGang();
    UnitState::Destroy();
}

void UnitGuardTower::LeaveGang() {
    if (m_gang.empty()) m_towerSpot->Enable(true);
    for (const gUnit* fellow : std::exchange(m_gang, {})) {
        fellow->GetRootState().GetState<UnitGuardTower>().RemoveGang(&Unit());
    }
}

void UnitGuardTower::OnChildFinished(AIState* child) {
    // Asked before the base call, which may let go of the child that ChildIs compares.
    const bool bLeftPost = ChildIs(m_attackUnit, m_thrown, m_parachute, m_stunned) || IsGiantAttack(child);
    UnitState::OnChildFinished(child);
    if (bLeftPost) ReturnToPost();
}

void UnitGuardTower::Think() {
    // Only an idle or fighting guard is called back, so a return already under way is not
    // restarted at each think.
    if ((!GetChild() || ChildIs(m_attackUnit)) && !IsNearSpot(Unit())) ReturnToPost();
    UnitState::Think();
}

bool UnitGuardTower::SendMessage(const UnitMessage& message) {
    // A fellow's call skips the distance test and is not passed on, or the guards would go on
    // calling one another.
    if (message.Id == MSG_GUARDIANENGAGE) {
        UnitFollowWaypoint::SendMessage({MSG_ENGAGE, message.Data});
        return false;
    }
    if (message.Id == MSG_ENGAGE) {
        if (!IsNearSpot(*message.Get<gUnit*>())) return false;
        for (gUnit* fellow : m_gang) {
            if (!fellow->IsDeadOrDeleted()) fellow->SendMessage(MSG_GUARDIANENGAGE, message.Data);
        }
    }
    return UnitFollowWaypoint::SendMessage(message);
}

bool UnitGuardTower::IsNearSpot(const gUnit& unit) const {
    return unit.GetWorldPos().SqDistance(m_towerSpot->GetPosition()) <= TOWER_GUARDIAN_RADIUS_SQ;
}

void UnitGuardTower::ReturnToPost() {
    m_returnToPost.SetTarget(m_post.Edge, m_post.Point, true);
    SetChild(&m_returnToPost);
}
