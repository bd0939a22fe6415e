/*
 * Moves a garrison unit between its post and the fights near its tower. SetPosition stores the
 * post, OnBegin starts the walk there, Think drops or picks targets, and OnChildFinished chooses
 * what follows when a sub-state ends. Update steps the running sub-state and deals with giants
 * that are being removed, while SendMessage puts in falls, throws and locks from outside. What the
 * unit is doing is read from its current child, not from a separate flag.
 */
#include "UnitStates/UnitStandGuard.h"

#include "UnitStates/UnitGuardTower.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "krenn/kMath.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"

namespace {

constexpr double PROVOKE_INTERVAL = 1;

}  // namespace

UnitStandGuard::UnitStandGuard(gUnit& unit) : UnitState(unit) {
    m_gotoEdgePoint.EnableDistanceCheck(false);
}

void UnitStandGuard::SetPosition(Vec2 point, gPathEdge* edge) {
    m_position = point;
    m_edge = edge;
    // A walk under way is only given the new target. Any other sub-state is interrupted, and the
    // post waits in m_position for the next walk.
    if (!GetChild()) {
        BeginAgain();
    } else if (ChildIs(m_gotoEdgePoint)) {
        AimAtPost(false);
    } else {
        GetChild()->Interrupt();
    }
}

// A guard is given its post before it is started, so the walk is often under way already. Restarting it wipes
// the target that it has just been given; OnWalkEnded, seeing that it did not arrive, begins again and gives
// the target back.
void UnitStandGuard::OnBegin() {
    if (!Unit().IsRangedGarrison()) {
        AimAtPost(true);
        SetChild(&m_gotoEdgePoint);
    }
    m_msgCounter = 0;
}

// The walk takes the post in the coordinates of the edge's nodes, which on a giant are a limb's.
void UnitStandGuard::AimAtPost(bool bKeepLane) {
    if (gLimbNode::IsLimbEdge(m_edge)) {
        const Vec2 onLimb = gLimbNode::LimbOf(m_edge->Node2)->WorldToLocal(m_position);
        m_gotoEdgePoint.SetTarget(m_edge, onLimb, false);
    } else {
        m_gotoEdgePoint.SetTarget(m_edge, m_position, bKeepLane);
    }
}

void UnitStandGuard::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    if (Unit().IsDeadOrDeleted()) return;

    if (child == &m_gotoEdgePoint) {
        OnWalkEnded();
    } else if (child == &m_climbTo) {
        Unit().GotoAnim(ANIM_WALK);
    } else if (child == &m_attackUnit) {
        OnFightEnded();
    } else if (child == &m_falling || child == &m_thrown || child == &m_attackGiant) {
        BeginAgain();
    }
}

void UnitStandGuard::OnWalkEnded() {
    if (!m_gotoEdgePoint.IsArrived()) {
        Unit().DeletePath();
        BeginAgain();
    } else if (m_edge->Type == EDGE_CLIMB && m_edge->IsMapEdge()) {
        // The climb brought its middle to the post; its feet belong there.
        m_climbTo.SetTarget(m_position - Vec2{0, Unit().GetGroundY()});
        SetChild(&m_climbTo);
        Halt();  // until its first step: if it is overridden before that, nothing would ever stop the unit
    }
}

// On foot, Think gets the first chance to find another enemy, and the unit heads back only if that
// left it idle and alive. A unit still on a limb goes on to attack the limb's owner instead.
void UnitStandGuard::OnFightEnded() {
    gUnit& unit = Unit();
    if (!unit._bAttached) {
        Think();
        if (!GetChild() && !unit.IsDead()) BeginAgain();
    } else if (const gLimb* limb = unit.GetLimb()) {
        m_attackGiant.SetTarget(limb->m_Owner);
        SetChild(&m_attackGiant);
    }
}

// A lost giant is dealt with before the sub-state is stepped. A dead unit keeps this state while
// it is airborne, and the giant is handled last because the basic update may have changed the
// child.
void UnitStandGuard::Update() {
    LetGoOfLostGiant();
    BasicUpdate();
    if (Unit().IsDead() && !Unit().IsAirborne()) return Finish();
    if (ChildIs(m_attackGiant)) HandleAttackGiant(*m_attackGiant.GetTarget());
}

void UnitStandGuard::LetGoOfLostGiant() {
    if (!Unit()._bAttached || Unit().IsDead()) return;
    const gLimb* limb = Unit().GetLimb();
    if (!limb || limb->m_Owner->_bDeleteSoon) SendMessage({MSG_FALL});
}

bool UnitStandGuard::DrownIfInWater() {
    const gPathEdge* edge = Unit().GetCurEdge();
    if (!edge || edge->Room != ROOM_WATER) return false;
    Unit().Kill();
    return true;
}

// The giant can go in two ways. With _bDeleteSoon set, an attached unit falls off, and one that is
// neither attached nor airborne ends the attack. With only bDelete set, a unit off the limbs
// begins again, a hero on a limb is detached and placed anew by the game, and any other unit on a
// limb is deleted too.
void UnitStandGuard::HandleAttackGiant(gGiant& giant) {
    gUnit& unit = Unit();
    if (giant._bDeleteSoon) {
        if (unit._bAttached) {
            SendMessage({MSG_FALL});
        } else if (!Unit().IsAirborne()) {
            GetChild()->Finish();
        }
    } else if (!giant.bDelete) {
        if (!unit.IsRangedGarrison()) NotifyAttackedGiant();
    } else if (!gLimbNode::IsLimbEdge(unit.GetCurEdge())) {
        if (!Unit().IsAirborne()) BeginAgain();
    } else if (unit.IsHero()) {
        unit.DetachFromLimb();
        Movie().SetRotation(0);
        IGame::Game()->InitHeroPos(&unit);
    } else {
        unit.bDelete = true;
    }
}

// A giant attacks only when it is provoked.
void UnitStandGuard::NotifyAttackedGiant() {
    // StartGiantAttack sets the counter to 1, so the first step counted takes it past the interval
    // and the giant is provoked at once. After that, more than a second has to add up each time.
    m_msgCounter += Time::fixedDeltaTime;
    if (m_msgCounter <= PROVOKE_INTERVAL) return;
    m_msgCounter = 0;
    if (gUnit* enemy = GetEnemy()) enemy->SendMessage(MSG_ENGAGE, &Unit());
}

gUnit* UnitStandGuard::GetEnemy() const {
    if (ChildIs(m_attackUnit)) return m_attackUnit.GetTarget();
    return ChildIs(m_attackGiant) ? m_attackGiant.GetTarget() : nullptr;
}

// Unlike GetEnemy, this leaves out the target of m_attackGiant and an opponent that is dead or
// deleted, so callers need only test for null.
gUnit* UnitStandGuard::GetOpponent() const {
    gUnit* target = ChildIs(m_attackUnit) ? m_attackUnit.GetTarget() : nullptr;
    return target && !target->IsDeadOrDeleted() ? target : nullptr;
}

gUnit* UnitStandGuard::GetEnemyTarget() const {
    const gUnit* opponent = GetOpponent();
    return opponent ? opponent->GetAttackTarget() : nullptr;
}

void UnitStandGuard::FindEnemy() {
    gUnit* enemy = Unit().FindClosestEnemyInTowerRange();
    if (!enemy) return;
    if (gGiant* giant = enemy->AsGiant()) {
        if (!ChildIs(m_attackGiant)) StartGiantAttack(*giant);
    } else if (enemy != GetOpponent()) {
        // The old child is ended before StartFight changes the target, because m_attackUnit may
        // itself be that child.
        SetChild(nullptr);
        StartFight(*enemy);
    }
}

void UnitStandGuard::CheckEnemyMountingGiant() {
    gUnit* rider = Unit().FindClosestEnemyOnGiant();
    if (rider && rider != GetOpponent()) StartFight(*rider);
}

void UnitStandGuard::StartFight(gUnit& enemy) {
    m_attackUnit.SetTarget(&enemy);
    SetChild(&m_attackUnit);
    m_msgCounter = PROVOKE_INTERVAL;
}

void UnitStandGuard::StartGiantAttack(gGiant& giant) {
    m_attackGiant.SetTarget(&giant);
    SetChild(&m_attackGiant);
    m_msgCounter = PROVOKE_INTERVAL;
}

void UnitStandGuard::Think() {
    gUnit& unit = Unit();
    // Drowning is tested last, so a unit that is falling, thrown or locked over water is not
    // killed by it.
    if (unit.IsDead() || ChildIs(m_falling, m_thrown, m_locked) || DrownIfInWater()) return;

    // Both flags are taken before the watch methods run, since those may drop the child. A unit
    // that has just let go of a giant therefore leaves the search for a new enemy to a later
    // Think.
    const bool bWasFighting = ChildIs(m_attackUnit);
    const bool bWasOnGiant = ChildIs(m_attackGiant);
    if (unit.IsMelee()) {
        WatchMeleeTarget();
    } else {
        WatchRangedTarget();
    }

    if (bWasOnGiant) {
        if (ChildIs(m_attackGiant)) CheckEnemyMountingGiant();
    } else if (IGame::Game()->IsGameStarted() && WantsAnotherEnemy(bWasFighting)) {
        FindEnemy();
    }
    UnitState::Think();
    unit.ShiftThinkFrame();
}

void UnitStandGuard::WatchMeleeTarget() {
    gUnit& unit = Unit();
    gUnit* target = GetOpponent();
    if (!target || unit._bAttached || !unit._tower) return;

    const double radius = unit._tower->GetTowerDesc()->AttackRadius;
    // Distances are compared squared: with a radius of 200, a target 210 away gives 44100 against
    // 40000 and the fight is interrupted.
    if (unit._tower->GetPosition().SqDistance(target->GetPosition()) > kMath::Squared(radius)) {
        m_attackUnit.Interrupt();
    } else {
        unit.HailIfLeaving(*target);
    }
}

void UnitStandGuard::WatchRangedTarget() {
    gUnit* enemy = GetEnemy();
    const gTower* tower = Unit()._tower;
    if (!enemy || !tower) return;

    const gPathEdge* edge = enemy->GetCurEdge();
    const bool bIndoors = edge && edge->Room <= ROOM_INSIDE;
    if (enemy->bDelete || bIndoors || !tower->IsInAttackRange(Unit()._towerFloor, enemy)) SetChild(nullptr);
}

// A fight is kept up, unless the opponent is busy with somebody else or is only a guardian at its post.
bool UnitStandGuard::WantsAnotherEnemy(bool bWasFighting) {
    if (!bWasFighting && !IsInState<UnitAttack>()) return true;
    const gUnit* enemyTarget = GetEnemyTarget();
    if (Unit().IsMelee() && enemyTarget && enemyTarget != &Unit()) return true;
    const gUnit* opponent = GetOpponent();
    return opponent && opponent->IsInState<UnitGuardTower>();
}

bool UnitStandGuard::SendMessage(const UnitMessage& message) {
    // A locked unit refuses everything but the unlock, which is reported as handled even when
    // there was no lock.
    if (message.Id == MSG_UNLOCKUNIT) {
        if (ChildIs(m_locked)) SetChild(nullptr);
        return true;
    }
    if (ChildIs(m_locked)) return false;

    switch (message.Id) {
    case MSG_FALL: SetChild(&m_falling); return true;
    case MSG_THROWUNIT:
        m_thrown.SetForce(message.Get<ThrowForce>());
        // SetForce restarts the flight by itself, so a unit already being thrown keeps its running
        // state.
        if (!ChildIs(m_thrown)) SetChild(&m_thrown);
        return true;
    case MSG_LOCKUNIT: SetChild(&m_locked); return true;
    default: return false;
    }
}
