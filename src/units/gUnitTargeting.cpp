/*
 * Chooses whom a unit attacks and answers questions about its current fight. GetAttackTarget reads
 * the opponent from the attack state below the root state, and IsFightingOtherThan builds on it so
 * that the enemy searches can favour enemies that are free. Those searches ask the unit manager
 * for the units around a point and narrow them down to one, except that a ranged garrison leaves
 * the choice to its tower. Null means that nobody suitable was found.
 */
#include "UnitStates/UnitAttackUnit.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "krenn/kMath.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"
#include "units/LimbQuery.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"

namespace {

double GetSearchRadius(const gUnit& unit) {
    return unit._tower ? unit._tower->GetTowerDesc()->AttackRadius : unit.GetCurUnitDesc().AttackRadius;
}

bool AreOnSameGiant(const gUnit& a, const gUnit& b) {
    return a.GetLimb() && b.GetLimb() && a.GetLimb()->m_Owner == b.GetLimb()->m_Owner;
}

}  // namespace

double gUnit::GetAttackInterval() const {
    // At least one time step, so a cooldown of 0 gives Time::fixedDeltaTime.
    return std::max(m_curUnitDesc->AttackCooldown, Time::fixedDeltaTime);
}

gUnit* gUnit::GetAttackTarget() const {
    const auto* fight = m_rootState->GetChildByType<UnitAttackUnit>();
    return fight ? fight->GetTarget() : nullptr;
}

bool gUnit::IsFightingOtherThan(const gUnit& unit) const {
    const gUnit* opponent = GetAttackTarget();
    return opponent && opponent != &unit;
}

bool gUnit::CanReachRoom(const gPathEdge* from, const gPathEdge* target) {
    if (!from || !target) return false;
    // A target inside needs the very same room; for one outside, the start only has to be outside
    // too, whatever its room number.
    return target->Room <= ROOM_INSIDE ? from->Room == target->Room : from->Room > ROOM_INSIDE;
}

void gUnit::HailIfLeaving(gUnit& target) {
    const Vec2 velocity = target.GetVelocity();
    if (target.IsFlying() || velocity.x == 0 || velocity.y == 0) return;
    // The product is positive when the target moves away from us: 10 to our right with velocity
    // (2, 1), it gives 20. Moving straight across gives 0 and counts as well.
    if (velocity.Dot(target.GetWorldPos() - GetWorldPos()) >= 0) target.SendMessage(MSG_ENGAGE, this);
}

gUnit* gUnit::FindClosestEnemyInTowerRange() {
    if (IsRangedGarrison()) return _tower->FindClosestEnemyInRange(this);

    const double radius = GetSearchRadius(*this);
    const Vec2 position = GetWorldPos();
    EnemySearch search{.Unit = this,
                       .RangeSq = radius * radius,
                       .UnitPos = position,
                       .ComparePos = _tower ? _tower->GetFloorCenter(_towerFloor) : position};
    IGame::Game()->GetUnitMgr()->QueryAround(search.ComparePos, radius, [&](gUnit& candidate) {
        if (candidate.GetParty() != m_party) gTower::QueryClosestEnemyCB(&candidate, search);
    });

    // A giant is the second choice, after any enemy that nobody else is dealing with.
    const bool bMinionsOnly = _tower && _tower->GetTargetingPriority() == gTower::TARGETING_MINIONSONLY;
    if (m_party != PARTY_PLAYER || bMinionsOnly) return search.Enemy;
    if (search.Enemy && !search.Enemy->IsFightingOtherThan(*this)) return search.Enemy;
    gGiant* giant = _tower ? _tower->FindClosestGiant(_towerFloor) : FindClosestGiant();
    // Without a giant, an enemy busy with somebody else is still better than none.
    return giant ? giant : search.Enemy;
}

gGiant* gUnit::FindClosestGiant() const {
    return FindGiantNear(GetWorldPos(), m_curUnitDesc->AttackRadius);
}

gUnit* gUnit::FindClosestEnemyOnGiant() {
    const double radius = GetSearchRadius(*this);
    const Vec2 position = GetWorldPos();
    gUnit* closest = nullptr;
    // Melee units hold candidates to the radius themselves; the others take the nearest of
    // whatever the query yields.
    double closestSq = IsMelee() ? radius * radius : LARGEST_REAL;

    IGame::Game()->GetUnitMgr()->QueryAround(position, radius, [&](gUnit& candidate) {
        if (!candidate._bAttached || candidate.GetParty() == m_party || candidate.IsDeadOrDeleted()) return;
        if (IsMelee() && _bAttached && !AreOnSameGiant(*this, candidate)) return;

        const Vec2 towardsUs = position - candidate.GetWorldPos();
        const double distanceSq = towardsUs.SqLength();
        // A busy candidate is taken only while nothing has been found yet. After that, a candidate
        // must be free and no farther off than the one held.
        if (distanceSq > closestSq || (closest && candidate.IsFightingOtherThan(*this))) return;
        // A negative product means that the candidate moves away from us. Melee units pass it over
        // unless it is still within MELEE_DISTANCE.
        const bool bGettingAway =
            towardsUs.Dot(candidate.GetVelocity()) < 0 && distanceSq > kMath::Squared(MELEE_DISTANCE);
        if (IsMelee() && bGettingAway) return;
        closest = &candidate;
        closestSq = distanceSq;
    });
    return closest;
}
