#include "UnitStates/UnitAttackUnit.h"

#include <algorithm>

#include "UnitStates/UnitGuardTower.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "krenn/kMath.h"
#include "units/gUnit.h"
#include "world/gPathNode.h"

namespace {

constexpr int STEPS_PER_REACH_CHECK = 3;
constexpr double APPROACH_TOLERANCE = 5;
// Every so often a fight is looked at: a side is being worn down if, at the rate its lowest hit points fell
// since the last look, or since the oldest look that is kept, it would fall within the limit. The towers'
// shots and every other blow count too. The lowest, just after a blow, is what a side keeps of its wounds
// whenever the look comes, and over several looks one blow more or less hardly matters, so that a slow fall
// is not hidden by the moment of the look. The looks wait for the time of two blows of the slower side, so
// that none comes before a slow swing lands, but never for half the limit: a side that strikes only once
// in so long kills outright or not at all.
constexpr double SECONDS_BETWEEN_LOOKS = 10;
constexpr double LONGEST_FALL = 600;

bool IsWornDownSince(int hpThen, int hpNow, double seconds) {
    const double lost = hpThen - hpNow;
    return lost > 0 && hpNow * seconds <= lost * LONGEST_FALL;
}

// Blows that may kill outright end a fight some time, unless the foe dodges every one.
bool MayKillOutright(const gUnit& attacker, const gUnit& foe) {
    return attacker.GetAttackTarget() == &foe && attacker.GetCurUnitDesc().HaveAbility(INSTANTKILL_BIT) &&
           !(foe.IsHero() && IGame::Game()->GetGameData()->HeroDodgeChance >= 1);
}

// A neighbour is always within reach, however long the edge. This keeps units on two different paths, one
// above the other, from trading blows.
bool IsWithinReach(const gPathNode* node, const gPathNode* target, double reach) {
    return std::ranges::any_of(node->Edges, [&](const gPathEdge* edge) {
        return edge->ContainsNode(target) || (edge->Node1 == node && edge->Length < reach &&
                                              IsWithinReach(edge->Node2, target, reach - edge->Length));
    });
}

const gPathNode* GetNearestNode(const gUnit& unit) {
    return unit.GetCurEdge()->GetClosestNode(unit.GetPosition().x, unit.GetPosition().y);
}

}  // namespace

void UnitAttackUnit::SetTarget(gUnit* target) {
    m_target = target;
    m_attackDistance = std::max(Stats()._attackDistance, target->GetCurUnitDesc()._attackDistance);
    m_ownLooks.Restart(Stats().HP);
    m_targetLooks.Restart(target->GetCurUnitDesc().HP);
    m_fought = 0;
    m_sinceLook = 0;
    m_bUnhurt = false;
}

void UnitAttackUnit::OnBegin() {
    gUnit& unit = Unit();
    if (!m_target || !m_target->HasFooting() || !unit.GetCurEdge()) return Finish();

    if (!unit.IsRangedGarrison()) {
        if (CanAttack()) {
            DoAttack();
        } else {
            Approach();
        }
    } else if (unit.IsSiege()) {
        m_rotateMuzzle.SetTarget(m_target);
        SetChild(&m_rotateMuzzle);
    } else {
        SetChild(nullptr);
        DoAttack();
    }
    ClearInterrupt();
    m_counter = STEPS_PER_REACH_CHECK;
}

void UnitAttackUnit::Update() {
    if (IsTargetGone()) {
        NoteOutcome();
        return Finish();
    }
    if (m_target->HasStateFlag(UNITSTATE_INVISIBLE) || IsStalemate()) return Finish();

    if (ChildIs(m_gotoEdgePoint)) {
        if (Interrupted()) return Finish();
        if (--m_counter <= 0) {
            m_counter = STEPS_PER_REACH_CHECK;
            if (CanAttack()) {
                m_gotoEdgePoint.Interrupt();
                DoAttack();
            } else {
                AimApproach();
            }
        }
    }
    BasicUpdate();
}

void UnitAttackUnit::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    if (IsTargetGone() || Interrupted()) {
        if (IsTargetGone()) NoteOutcome();
        m_target = nullptr;
        Finish();
    } else if (child == &m_rotateMuzzle && child->Finished()) {
        DoAttack();
    } else if (Unit().IsRangedGarrison()) {
        Finish();
    } else if (child == &m_attack) {
        OnAttackEnded();
    } else if (m_gotoEdgePoint.Interrupted()) {
        // An attack is taking the approach's place.
    } else if (m_gotoEdgePoint.IsArrived()) {
        AttackOrCloseIn(CanAttack());
    } else {
        Finish();
    }
}

void UnitAttackUnit::OnAttackEnded() {
    gUnit& unit = Unit();
    if (unit.GetParty() == PARTY_PLAYER) {
        AttackOrCloseIn(CanAttack());
    } else if (!unit.IsMelee()) {
        if (!IsInRangedAttackDistance()) return Finish();
        DoAttack();
    } else {
        // An enemy on the march has somewhere to be, and stays only for an opponent that fights back.
        if (m_target->GetAttackTarget() != &unit && !unit.IsInState<UnitGuardTower>()) return Finish();
        AttackOrCloseIn(IsInMeleeReach());
    }
}

void UnitAttackUnit::AttackOrCloseIn(bool bInReach) {
    if (bInReach) {
        DoAttack();
    } else {
        BeginAgain();
    }
}

void UnitAttackUnit::Approach() {
    AimApproach();
    SetChild(&m_gotoEdgePoint);
}

void UnitAttackUnit::AimApproach() {
    gPathEdge* edge = m_target->GetCurEdge();
    const Vec2 position = m_target->GetPosition();
    m_gotoEdgePoint.SetTarget(edge, edge->GetClosestLocalPoint(position.x, position.y), true,
                              APPROACH_TOLERANCE);
}

// Replacing the child can drop the target.
void UnitAttackUnit::DoAttack() {
    gUnit& unit = Unit();
    m_attack.SetTarget(m_target);
    SetChild(&m_attack);
    if (m_target && unit.GetParty() == PARTY_PLAYER && !unit.IsRangedGarrison() && !m_target->IsFlying()) {
        m_target->SendMessage(MSG_ENGAGE, &unit);
    }
}

bool UnitAttackUnit::IsStalemate() {
    gUnit& unit = Unit();
    if (unit.IsInStalemateWith(*m_target)) return true;
    if (m_target->AsGiant()) return false;
    const int ownHp = Stats().HP;
    const int targetHp = m_target->GetCurUnitDesc().HP;
    m_ownLooks.See(ownHp);
    m_targetLooks.See(targetHp);
    // Only the time spent trading blows counts: closing in is no fight yet.
    if (!ChildIs(m_attack)) return false;
    const double slowerBlows = std::max(unit.GetAttackInterval(), m_target->GetAttackInterval());
    const double space = std::clamp(2 * slowerBlows, SECONDS_BETWEEN_LOOKS, LONGEST_FALL / 2);
    if ((m_sinceLook += Time::fixedDeltaTime) < space) return false;
    m_fought += space;

    m_bUnhurt = !m_ownLooks.IsWornDown(m_fought);
    const bool bGoesOn = !m_bUnhurt || m_targetLooks.IsWornDown(m_fought) ||
                         MayKillOutright(unit, *m_target) || MayKillOutright(*m_target, unit);
    m_ownLooks.Add(ownHp, m_fought);
    m_targetLooks.Add(targetHp, m_fought);
    m_sinceLook = 0;
    if (bGoesOn) return false;
    if (m_target->GetAttackTarget() == &unit) {
        unit.EndStalemate(*m_target);
    } else {
        unit.LeaveAlone(*m_target);
    }
    return true;
}

void UnitAttackUnit::HpLooks::Restart(int hp) {
    Count = 0;
    Lowest = hp;
    Add(hp, 0);
    bBegan = true;
}

void UnitAttackUnit::HpLooks::See(int hp) {
    Lowest = std::min(Lowest, hp);
}

bool UnitAttackUnit::HpLooks::IsWornDown(double now) const {
    return IsWornDownSince(Hp[Count - 1], Lowest, now - At[Count - 1]) ||
           IsWornDownSince(Hp[0], Lowest, now - At[0]);
}

void UnitAttackUnit::HpLooks::Add(int hpNow, double now) {
    // What a side began the fight with is no lowest: the first blows take it once, and a side that holds
    // after them is no longer falling once a few lowests show it.
    if (Count == KEPT || (bBegan && Count == FIRST_KEPT)) {
        std::shift_left(Hp.begin(), Hp.end(), 1);
        std::shift_left(At.begin(), At.end(), 1);
        --Count;
        bBegan = false;
    }
    Hp[Count] = Lowest;
    At[Count++] = now;
    Lowest = hpNow;
}

void UnitAttackUnit::NoteOutcome() {
    gUnit& unit = Unit();
    if (m_bUnhurt && m_target && m_target->IsDead() && m_target->_tower && m_target->IsMelee() &&
        unit.GetParty() != PARTY_PLAYER)
        unit.OutlastSoldiers();
}

bool UnitAttackUnit::IsTargetGone() const {
    return !m_target || m_target->IsDeadOrDeleted() || !m_target->HasFooting();
}

bool UnitAttackUnit::IsInAttackDistance() const {
    return Unit().IsMelee() ? IsInMeleeReach() : IsInRangedAttackDistance();
}

bool UnitAttackUnit::IsInMeleeReach() const {
    return IsInMeleeAttackDistance() && Unit().HasFooting() &&
           IsWithinReach(GetNearestNode(Unit()), GetNearestNode(*m_target), m_attackDistance);
}

bool UnitAttackUnit::IsInMeleeAttackDistance() const {
    const Vec2 gap = m_target->GetFeet() - Unit().GetFeet();
    return std::abs(gap.x) <= m_attackDistance && std::abs(gap.y) <= MELEE_ATTACK_MAXYDIST;
}

bool UnitAttackUnit::IsInRangedAttackDistance() const {
    return Unit().SqDistance(*m_target) <= kMath::Squared(Stats().AttackRadius);
}

bool UnitAttackUnit::CanAttackRoom() const {
    return gUnit::CanReachRoom(Unit().GetCurMapEdge(), m_target->GetCurMapEdge());
}
