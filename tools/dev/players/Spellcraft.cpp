/*
 * Decides whether a spell or the hero's skill is worth using now, and where. Each function checks
 * readiness first, then scores the possible targets, and touches the controls only once one is
 * good enough, so a false result means that nothing was cast. Spells against enemies share
 * FindTarget, which tries a circle around each threat of the forecast and scores it with
 * WorthAround. Berserk scores the player's own fighters instead. Aims are passed as callbacks, so
 * they can follow a moving unit.
 */
#include "dev/players/Spellcraft.h"

#include <algorithm>
#include <cmath>

#include "UnitStates/UnitAttackUnit.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "dev/players/Controls.h"
#include "dev/players/Forecast.h"
#include "dev/players/Sight.h"
#include "towers/gLightningSpell.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/gMap.h"

using Sight::Game;
using Sight::IsGiant;

namespace Spellcraft {
namespace {

constexpr int METEORS = 3;
constexpr double METEOR_REACH = 45;
constexpr double METEOR_SPEED = 330;  // pixels a second, over the whole fall
constexpr double METEOR_DELAY_SECONDS = 0.6;
constexpr double LIGHTNING_REACH = 70;
constexpr double WIND_REACH = 45;
constexpr double WIND_SLANT = 0.6;  // back along the road, for each pixel upwards
constexpr double WIND_RUN_UP = 15;
constexpr double STUN_REACH = 55;
constexpr double SHOT_REACH = 50;
constexpr double BLASTER_RANGE = 200;

// A spell is kept until it takes at least this much, in enemies who would otherwise get through.
constexpr double WORTHWHILE = 0.35;
constexpr double GIANT_SPELL_WEIGHT = 4;
constexpr double SPELL_STEEPNESS = 0.7;
constexpr double BERSERK_WORTHWHILE = 0.15;  // the share of the army's damage that must be in the circle

// By default a blow hits everything; spells that spare giants or fliers switch the flags off.
struct Blow {
    double Damage;
    AttackKind Type;
    double Reach;
    bool bHitsGiants = true;
    bool bHitsFliers = true;
};

// The unit is checked for null here, so callers may use it once this returns true. For a giant
// only bHitsGiants counts, whether it flies or not.
bool CanHit(const Blow& blow, const Threat& threat) {
    if (!threat.Unit || threat.Unit->IsDeadOrDeleted() || !Sight::IsInTheOpen(*threat.Unit)) return false;
    if (threat.Unit->HasStateFlag(UNITSTATE_INVINCIBLE)) return false;
    return IsGiant(*threat.Desc) ? blow.bHitsGiants : blow.bHitsFliers || !threat.Unit->IsFlying();
}

double WorthAround(Vec2 centre, const Blow& blow, const Forecast& forecast) {
    double worth = 0;
    for (const Threat& threat : forecast.GetThreats()) {
        if (!CanHit(blow, threat) || Sight::TargetPoint(*threat.Unit).Distance(centre) > blow.Reach) continue;
        const double damage = threat.Unit->GetCurUnitDesc().ApplyVulnerability(ToInt(blow.Damage), blow.Type);
        // Damage beyond the remaining health adds nothing, and enemies that will suffer much Harm
        // anyway count for less. With castle damage 1, 100 HP, a blow of 60 and Harm 0.5, the
        // worth is 0.6 * exp(-0.35), about 0.42, which is above WORTHWHILE; a giant would count
        // four times that.
        worth += (IsGiant(*threat.Desc) ? GIANT_SPELL_WEIGHT : 1) * threat.Desc->CastleDamage *
                 std::min(damage / threat.HP, 1.0) * std::exp(-SPELL_STEEPNESS * threat.Harm);
    }
    return worth;
}

// Null unless the best is worth it.
const Threat* FindTarget(const Blow& blow, const Forecast& forecast) {
    const Threat* best = nullptr;
    // Starting from the threshold rather than zero makes a poor best come out as null. On a tie
    // the earlier threat stays.
    double bestWorth = WORTHWHILE;
    for (const Threat& threat : forecast.GetThreats()) {
        if (!CanHit(blow, threat)) continue;
        const double worth = WorthAround(Sight::TargetPoint(*threat.Unit), blow, forecast);
        if (worth > bestWorth) {
            best = &threat;
            bestWorth = worth;
        }
    }
    return best;
}

// Follows the enemy, as far ahead of it as it walks in that time.
Controls::Aim Leading(const Threat& threat, double seconds) {
    const gUnit& unit = *threat.Unit;
    const bool bStands = IsGiant(unit) || unit.IsInState<UnitAttackUnit>();
    // The lead is the difference between two forecast positions, so it can be added to wherever
    // the unit really is when the aim is asked for. Giants and units busy attacking get none.
    const Vec2 lead = bStands ? Vec2{} : threat.PositionAfter(seconds) - threat.PositionAfter(0);
    // The lead is fixed now, but the position is read at each call. The unit is held by reference
    // and must outlive the callback; once it is marked for deletion, its world position replaces
    // the target point.
    return [&unit, lead] { return (unit.bDelete ? unit.GetWorldPos() : Sight::TargetPoint(unit)) + lead; };
}

bool IsReady(const char* spell) {
    return Sight::ReadySpellSlot(spell) >= 0;
}

}  // namespace

bool TryMeteor(Controls& controls, const Forecast& forecast) {
    if (!IsReady(SPELL_METEOR)) return false;
    // All the meteors are scored as a single blow on the same circle.
    const double damage = Sight::Profile().MeteorDamage * METEORS;
    const Threat* target = FindTarget({damage, ATTACK_MAGIC, METEOR_REACH}, forecast);
    if (!target) return false;
    // The fall is measured from the top edge of the map to the target's feet. For a target 330
    // pixels down, the lead is 0.6 + 1 = 1.6 seconds.
    const double height = target->Unit->GetFeet().y - Game().GetMap()->GetBounds().y;
    controls.Cast(SPELL_METEOR, Leading(*target, METEOR_DELAY_SECONDS + height / METEOR_SPEED));
    return true;
}

bool TryLightning(Controls& controls, const Forecast& forecast) {
    if (!IsReady(SPELL_LIGHTNING)) return false;
    const Blow blow{gLightningSpell::DAMAGE, ATTACK_MAGIC, LIGHTNING_REACH, /*bHitsGiants=*/false};
    const Threat* target = FindTarget(blow, forecast);
    if (target) controls.Cast(SPELL_LIGHTNING, Leading(*target, 0));
    return target;
}

// The wind lifts a crowd as high as it can, and the fall does the rest.
bool TryWind(Controls& controls, const Forecast& forecast) {
    if (!IsReady(SPELL_WIND)) return false;
    const Blow blow{Sight::Profile().WindLength * DAMAGE_PER_FALL_HEIGHT, ATTACK_MELEE, WIND_REACH,
                    /*bHitsGiants=*/false, /*bHitsFliers=*/false};
    const Threat* target = FindTarget(blow, forecast);
    if (!target) return false;
    const double heading = target->PositionAfter(1).x - target->PositionAfter(0).x;
    // Up is negative y, and the slant takes the sign opposite to the walking direction. An enemy
    // heading right gives (-0.6, -1), normalized to about (-0.51, -0.86).
    const Vec2 direction = Vec2{std::copysign(WIND_SLANT, -heading), -1}.Normalized();
    // The stroke starts 15 pixels short of the target so that it passes through it. The callback
    // refers to the local direction, so it is valid only until this function returns.
    controls.CastWind([&, aim = Leading(*target, 0)] { return aim() - direction * WIND_RUN_UP; }, direction);
    return true;
}

bool TryBerserk(Controls& controls) {
    if (!IsReady(SPELL_BERSERK)) return false;
    std::vector<const gUnit*> fighters;
    double army = 0;
    for (const gUnit* unit : Game().GetUnitMgr()->GetUnits()) {
        if (unit->GetParty() != PARTY_PLAYER || unit->IsDeadOrDeleted()) continue;
        // Idle units count towards the army but not as fighters, so the spell waits until a good
        // share of the whole army is engaged. With 200 damage a second in all, the circle must
        // hold more than 30.
        army += Sight::DamagePerSecond(unit->GetCurUnitDesc());
        if (unit->GetAttackTarget()) fighters.push_back(unit);
    }

    std::optional<Vec2> best;
    double bestDamage = army * BERSERK_WORTHWHILE;
    for (const gUnit* first : fighters) {
        for (const gUnit* second : fighters) {
            // Candidate centres are the midpoints of all pairs of fighters; a fighter paired with
            // itself gives its own position, which covers a lone one.
            const Vec2 centre = (first->GetWorldPos() + second->GetWorldPos()) / 2;
            double damage = 0;
            for (const gUnit* unit : fighters) {
                if (unit->GetWorldPos().Distance(centre) < BERSERK_RADIUS)
                    damage += Sight::DamagePerSecond(unit->GetCurUnitDesc());
            }
            // The strict comparison also means no cast when there are no fighters, as both sides
            // are then zero.
            if (damage <= bestDamage) continue;
            best = centre;
            bestDamage = damage;
        }
    }
    if (best) controls.Cast(SPELL_BERSERK, [&best] { return *best; });
    return best.has_value();
}

bool TryHeroSkill(Controls& controls, const Forecast& forecast) {
    if (!Sight::IsHeroSkillReady() || Sight::Hero()->IsClimbingGiant()) return false;
    // The readiness check above has already established that there is a living hero.
    const gUnit& hero = *Sight::Hero();
    // Every skill also holds up those whom it hits, so it counts for more than its damage.
    constexpr double DAMAGE = 150;
    if (hero.IsMelee()) {
        const Blow stun{DAMAGE, ATTACK_UNTYPED, STUN_REACH, /*bHitsGiants=*/false, /*bHitsFliers=*/false};
        // A melee hero's skill is scored around the hero, not around a target, and needs no aim.
        if (WorthAround(hero.GetWorldPos(), stun, forecast) < WORTHWHILE) return false;
        controls.UseHeroSkill();
        return true;
    }
    const Threat* target = FindTarget({DAMAGE, ATTACK_UNTYPED, SHOT_REACH, /*bHitsGiants=*/false}, forecast);
    if (!target) return false;
    const Vec2 way = target->Unit->GetFeet() - hero.GetFeet();
    // Only the mage is held to this. A target 150 pixels across and 30 down passes, at a distance
    // of about 153; one 60 down fails, however near it is.
    const bool bDownTheRoad = way.Length() < BLASTER_RANGE && std::abs(way.y) < SHOT_REACH;
    if (Sight::Profile().HeroType == HERO_MAGE && !bDownTheRoad) return false;
    controls.UseHeroSkill(Leading(*target, 1));
    return true;
}

}  // namespace Spellcraft
