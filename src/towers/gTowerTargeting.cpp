// Whom a garrison attacks. The enemy filter here also serves the units that belong to no tower.

#include "UnitStates/UnitAttackGiant.h"
#include "UnitStates/UnitGuardTower.h"
#include "UnitStates/UnitParachute.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "krenn/kMath.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"
#include "units/LimbQuery.h"
#include "units/gUnitMgr.h"
#include "world/gPathEdge.h"

namespace {

constexpr double GIANT_RATING = 100;
constexpr double FLIER_BONUS = 1.25;

// Melee searchers return before the rooms are compared, so any room above ROOM_INSIDE will do for
// them, but their target must be on the ground. The others need a target in their own room, and
// siege cannot aim at fliers.
bool CanTarget(const gUnit& searcher, const gUnit& candidate) {
    if (candidate.GetParty() == searcher.GetParty() || candidate.IsEnvironment()) return false;
    if (candidate.IsDeadOrDeleted() || candidate.HasStateFlag(UNITSTATE_INVISIBLE)) return false;
    if (candidate.IsRangedGarrison()) return false;

    const gPathEdge* edge = candidate.GetCurMapEdge();
    if (!edge || edge->Room <= ROOM_INSIDE) return false;
    if (searcher.IsMelee()) {
        const auto* parachute = candidate.GetRootState().GetChildByType<UnitParachute>();
        return !candidate.IsFlying() && (!parachute || parachute->IsOnGround());
    }
    const gPathEdge* ownEdge = searcher.GetCurEdge();
    return ownEdge && ownEdge->Room == edge->Room && !(candidate.IsFlying() && searcher.IsSiege());
}

}  // namespace

void gTower::SetTargetingPriority(Targeting mode) {
    m_targetPriority = mode;
    if (mode != TARGETING_MINIONSONLY) return;
    // A later search skips giants by itself, but an attack that is already running has to be
    // broken off here. The other modes leave running attacks alone.
    for (const gUnit* unit : m_units) {
        if (unit->IsDeadOrDeleted()) continue;
        if (auto* attack = unit->GetRootState().GetChildByType<UnitAttackGiant>()) attack->SafeAbort();
    }
}

// The higher rating wins, hence the minus signs: for the weakest, an HP of 30 gives -30 and beats
// 50, which gives -50. In the default case all but giants tie at 0, which leaves the choice to
// distance.
double gTower::GetPriorityRating(gUnit* attacker, gUnit* candidate, Targeting mode) {
    switch (mode) {
    case TARGETING_MOSTVULNERABLE:
        return GetVulnerabilityRating(attacker->GetCurUnitDesc(), candidate->GetCurUnitDesc());
    case TARGETING_WEAKEST: return -candidate->GetCurUnitDesc().HP;
    case TARGETING_FIRST: return -candidate->m_distanceRating;
    case TARGETING_LAST: return candidate->m_distanceRating;
    default: return candidate->AsGiant() ? GIANT_RATING : 0;
    }
}

// How much better this attacker does against the candidate than the other kinds of tower would.
double gTower::GetVulnerabilityRating(const gUnitDesc& attacker, const gUnitDesc& candidate) {
    double rating = candidate.GetVulnerabilityAgainst(attacker.AttackType);
    const bool bHitsFliers = attacker.AttackType == ATTACK_ARCHER || attacker.AttackType == ATTACK_MAGIC;
    // The bonus raises only the attacker's own share. If all four vulnerabilities are 1, an archer
    // rates a flier 1.25 / 3, about 0.42, and a walker 1 / 3, about 0.33.
    if (bHitsFliers && candidate.TravelMode == TRAVEL_FLY) rating *= FLIER_BONUS;

    double others = 0;
    for (const AttackKind type : {ATTACK_MELEE, ATTACK_ARCHER, ATTACK_MAGIC, ATTACK_SIEGE}) {
        if (type != attacker.AttackType) others += candidate.GetVulnerabilityAgainst(type);
    }
    // With no other vulnerability there is nothing to divide by, so the rating stands alone.
    return others > 0 ? rating / others : rating;
}

// The result is true on every path and does not tell whether the candidate was taken; that shows
// in search.Enemy.
bool gTower::QueryClosestEnemyCB(gUnit* candidate, EnemySearch& search) {
    gUnit& searcher = *search.Unit;
    if (!CanTarget(searcher, *candidate)) return true;
    // An enemy busy with someone else is taken only while none is held. Ranged garrisons do not
    // mind.
    if (search.Enemy && !searcher.IsRangedGarrison() && candidate->IsFightingOtherThan(searcher)) return true;

    const Vec2 position = candidate->GetWorldPos();
    // Range counts from ComparePos, but closeness further down counts from the unit itself.
    if (search.ComparePos.SqDistance(position) > search.RangeSq) return true;

    bool bPreferred = false;
    if (searcher._tower && search.Enemy) {
        if (!searcher.IsMelee()) {
            const Targeting mode = searcher._tower->GetTargetingPriority();
            const double held = GetPriorityRating(&searcher, search.Enemy, mode);
            const double offered = GetPriorityRating(&searcher, candidate, mode);
            // A worse rating loses at any distance and a better one wins at any distance; only a
            // tie is left to the distance below.
            if (held > offered) return true;
            bPreferred = held < offered;
        }
        // Guards at their posts are no threat to the castle.
        if (candidate->IsInState<UnitGuardTower>()) return true;
        // A guard is held only for want of others, so the next candidate that gets this far
        // replaces it even from farther away.
        bPreferred = bPreferred || search.Enemy->IsInState<UnitGuardTower>();
    }

    const double distanceSq = search.UnitPos.SqDistance(position);
    if (bPreferred || distanceSq < search.UnitDistanceSq) {
        search.Enemy = candidate;
        // The distance may grow here. If a preferred enemy at 400 replaces one at 100, an equally
        // rated one at 300 can still win.
        search.UnitDistanceSq = distanceSq;
    }
    return true;
}

gUnit* gTower::FindClosestEnemyInRange(gUnit* unit) const {
    const double radius = m_towerDesc->AttackRadius;
    EnemySearch search{.Unit = unit,
                       .RangeSq = kMath::Squared(radius),
                       .UnitPos = unit->GetWorldPos(),
                       .ComparePos = GetFloorCenter(unit->_towerFloor)};
    IGame::Game()->GetUnitMgr()->QueryAround(
        search.ComparePos, radius, [&](gUnit& candidate) { QueryClosestEnemyCB(&candidate, search); });
    // This must come before the search for giants, as the default rating would put a giant first.
    if (m_targetPriority == TARGETING_MINIONSONLY) return search.Enemy;

    gGiant* giant = FindClosestGiant(unit->_towerFloor);
    if (!giant) return search.Enemy;
    const auto rate = [&](gUnit* enemy) { return GetPriorityRating(unit, enemy, m_targetPriority); };
    // On a tie the enemy already found is kept.
    return !search.Enemy || rate(giant) > rate(search.Enemy) ? giant : search.Enemy;
}

gGiant* gTower::FindClosestGiant(int floor) const {
    return FindGiantNear(GetFloorCenter(floor), m_towerDesc->AttackRadius, &gGiant::IsOnOpenGround);
}
