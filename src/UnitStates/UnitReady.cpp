/*
 * Turns the hero's orders, which come as messages, into child states, and falls back on the
 * inherited guarding of a post between them. Orders to move, and to attack a target with footing,
 * shift that post, so the hero does not return to the old one. Think looks for enemies only while
 * m_bAutoMode is set: a move order clears it, and the end of an inherited activity such as the
 * walk sets it again.
 */
#include "UnitStates/UnitReady.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "krenn/kMath.h"
#include "world/gPathEdge.h"

bool UnitReady::SendMessage(const UnitMessage& message) {
    if (UnitState::SendMessage(message)) return true;

    if (message.Id == MSG_KILLUNIT && TakesOrders()) {
        OrderAttack(*message.Get<gUnit*>());
        return true;
    }
    if (message.Id == MSG_PERFORMSKILL) {
        // Unlike the other orders, a skill is accepted in the air. The flag makes OnChildFinished
        // settle the hero afterwards, as the skill has replaced whatever was handling the flight.
        m_bSkillBegunInAir = Unit().IsAirborne();
        m_performSkill.SetSkillCb(message.Get<SkillEffect>());
        SetChild(&m_performSkill);
        return true;
    }
    if (message.Id == MSG_GOTO && TakesOrders()) OrderMove(message.Get<EdgePoint>());
    return UnitStandGuard::SendMessage(message);
}

bool UnitReady::TakesOrders() {
    return !Unit().IsDead() && !Unit().IsAirborne() && !ChildIs(m_performSkill);
}

void UnitReady::OrderAttack(gUnit& target) {
    if (target.HasFooting()) PostNear(target);
    // The old child ends before the target changes, because OnChildFinished judges an earlier
    // attack order by the target m_killUnit still holds.
    SetChild(nullptr);
    m_killUnit.SetTarget(&target);
    SetChild(&m_killUnit);
}

void UnitReady::OrderMove(const EdgePoint& destination) {
    // An attack order whose target is dead would answer its end by settling where the hero stands.
    if (ChildIs(m_killUnit)) SetChild(nullptr);
    SetPosition(destination.Point, destination.Edge);
    BeginAgain();
    // Cleared last, since beginning again can end a child, and OnChildFinished may then set the
    // flag.
    m_bAutoMode = false;
}

void UnitReady::PostNear(const gUnit& unit) {
    const Vec2 position = unit.GetWorldPos();
    m_edge = unit.GetCurEdge();
    m_position = m_edge->GetClosestPoint(position.x, position.y);
}

void UnitReady::Settle() {
    if (Unit().IsDead() || !Unit().HasFooting()) return;
    PostNear(Unit());
    BeginAgain();
}

void UnitReady::OnChildFinished(AIState* child) {
    if (ChildIs(m_killUnit, m_climbTo, m_thrown, m_falling)) {
        UnitState::OnChildFinished(child);
        // After a climb, or an attack that ended with its target alive, the post stays as it was.
        // After a kill, a throw or a fall, the hero's present place becomes the post.
        const bool bStays =
            child == &m_climbTo || (child == &m_killUnit && !m_killUnit.GetTarget()->IsDeadOrDeleted());
        if (!bStays) Settle();
    } else {
        m_bAutoMode = true;
        UnitStandGuard::OnChildFinished(child);
        if (child == &m_performSkill && m_bSkillBegunInAir) Settle();
    }
}

void UnitReady::Update() {
    // A hero that dies in the air is kept running until it is down.
    if (Unit().IsDead() && !Unit().IsAirborne()) return Finish();
    LetGoOfLostGiant();
    BasicUpdate();

    gUnit* enemy = GetEnemy();
    if (gGiant* giant = enemy ? enemy->AsGiant() : nullptr) HandleAttackGiant(*giant);
}

void UnitReady::Think() {
    gUnit& hero = Unit();
    if (hero.IsDead() || DrownIfInWater()) return;

    if (ChildIs(m_attackGiant)) {
        if (hero.IsMelee()) CheckEnemyMountingGiant();
    } else if (ChildIs(m_attackUnit)) {
        if (hero.IsMelee()) WatchTarget();
    } else if (!GetChild() || ChildIs(m_gotoEdgePoint)) {
        if (m_bAutoMode && IGame::Game()->IsGameStarted()) FindEnemy();
    }
    UnitState::Think();
    hero.ShiftThinkFrame();
}

// Left to itself, the hero does not chase beyond its own radius.
void UnitReady::WatchTarget() {
    gUnit* target = GetOpponent();
    if (!target || target->_bAttached) return;
    if (Unit().SqDistance(*target) > kMath::Squared(Stats().AttackRadius)) {
        m_attackUnit.Interrupt();
    } else {
        Unit().HailIfLeaving(*target);
    }
}

gUnit* UnitReady::GetEnemy() const {
    // An ordered target counts as the enemy too, so that Update handles a giant the hero was sent
    // against.
    return ChildIs(m_killUnit) ? m_killUnit.GetTarget() : UnitStandGuard::GetEnemy();
}
