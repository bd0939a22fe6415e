/*
 * Decides what a hit does to a unit, from lost hit points to death, throws, dodges and ailments.
 * ApplyDamage is the centre: it lowers the live hit points and, when they reach 0, passes the unit
 * to a death state through HandOnDeath. DamageArea finds its victims by two ways, the unit manager
 * for ordinary units and environment objects, and the limb query for giants, and both end in
 * ApplyDamage.
 */
#include <stdexcept>

#include "UnitStates/GiantDead.h"
#include "UnitStates/UnitDead.h"
#include "UnitStates/UnitFalling.h"
#include "UnitStates/UnitParachute.h"
#include "UnitStates/UnitThrown.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "platform/Random.h"
#include "units/LimbQuery.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"

namespace {

// Spares ranged garrisons, units without an edge and those whose room is not above ROOM_INSIDE.
bool CanBeBlasted(const gUnit& unit) {
    return !unit.IsRangedGarrison() && unit.GetCurEdge() && unit.GetCurEdge()->Room > ROOM_INSIDE;
}

void HitInArea(gUnit& unit, const Rect& area, int damage, AttackKind type,
               const gUnit::AreaEffects& effects) {
    if ((effects.Flags & gUnit::DAMAGE_HERO_DODGE_ON) && unit.TryDodge()) return;
    const Vec2 position = unit.GetWorldPos();
    if (!area.Touches(position)) return;

    // Bodies can be hit too, so the callback is told of a kill only if this very hit caused it.
    const bool bWasDead = unit.IsDead();
    unit.ApplyDamage(damage, type);
    if (effects.Throw && (unit.IsDead() || !(effects.Flags & gUnit::DAMAGE_THROW_IF_DEAD))) {
        ThrowForce push = *effects.Throw;
        // The given x is meant for the right-hand side. With the centre at 200 and a push of 5, a
        // unit at 150 gets -5 and one at 250 gets 5.
        if (position.x <= area.Centre().x) push.Force.x = -push.Force.x;
        unit.Throw(push);
    }
    if (effects.HitUnitCb) effects.HitUnitCb(unit, !bWasDead && unit.IsDead());
}

}  // namespace

bool gUnit::ApplyDamage(int damage, AttackKind type) {
    int& hp = m_curUnitDesc->HP;
    if (hp <= 0 || HasStateFlag(UNITSTATE_INVINCIBLE)) return true;

    // Clamped so that hit points stop at exactly 0, which IsDead tests for: 50 damage on 30 hit
    // points takes 30.
    hp -= std::clamp(m_curUnitDesc->ApplyVulnerability(damage, type), 0, hp);
    if (hp > 0) {
        RefreshHPBar();
        return false;
    }
    // The death state is requested before the hook runs, so the hook finds the unit already handed
    // on.
    HandOnDeath();
    if (fnUnitDeadCb) fnUnitDeadCb(*this);
    DestroyHPBar();
    return true;
}

// A unit off the ground comes down first: its top-level state finishes then, and the root does the rest.
void gUnit::HandOnDeath() {
    if (AsGiant()) {
        m_rootState->Enter<GiantDead>();
    } else if (IsClimbing() || IsInState<UnitParachute>()) {
        if (!IsFlying()) SendMessage(MSG_FALL);
    } else if (!IsAirborne()) {
        m_rootState->Enter<UnitDead>();
    }
}

bool gUnit::IsAirborne() const {
    return IsInState<UnitFalling>() || IsInState<UnitThrown>();
}

void gUnit::Throw(const ThrowForce& push) {
    // A body in UnitDead is put into UnitThrown directly, with its force stored first; otherwise
    // the current states get the message and may act on it.
    if (IsInState<UnitDead>()) {
        m_rootState->GetState<UnitThrown>().SetForce(push);
        m_rootState->Enter<UnitThrown>();
    } else {
        SendMessage(MSG_THROWUNIT, push);
    }
}

bool gUnit::OpenParachute(double groundY) {
    if (IsDead() || !m_curUnitDesc->HaveAbility(PARACHUTE_BIT)) return false;
    return groundY - m_movie->y >= MIN_PARACHUTE_JUMP_HEIGHT &&
           SendMessage(MSG_PARACHUTE, Vec2{m_movie->x, groundY});
}

bool gUnit::TryDodge() const {
    // With a chance of 0.2, a draw of 0.15 dodges and one of 0.5 does not.
    if (!IsHero() || Random::Next() > IGame::Game()->GetGameData()->HeroDodgeChance) return false;
    const Vec2 above = GetPointAboveHead();
    gUtil::CreateHitMissText(above.x, above.y);
    return true;
}

void gUnit::ApplyAttackAilment(gUnit& target) const {
    const gUnitDesc& desc = *m_curUnitDesc;
    // An ailment of the same name that is still running is neither stacked nor renewed.
    if (!desc._attackAilmentParam || target.GetStatsModifierByName(desc._attackAilmentName)) return;

    const auto afflict = [&](UnitStat stat) {
        target.AddStatsModifier(
            {desc._attackAilmentDuration, stat, desc._attackAilmentValue, desc._attackAilmentName});
    };
    afflict(*desc._attackAilmentParam);
    if (desc._attackAilmentParam == UnitStat::Speed) afflict(UnitStat::ClimbSpeed);
}

void gUnit::DamageArea(const Rect& area, int damage, PartyMask parties, AttackKind type) {
    DamageArea(area, damage, parties, type, {});
}

void gUnit::DamageArea(const Rect& area, int damage, PartyMask parties, AttackKind type,
                       const AreaEffects& effects) {
    if (parties == PARTY_NONE) throw std::invalid_argument("Area damage needs a party to hurt");

    IGame::Game()->GetUnitMgr()->QueryAABB(area, [&](gUnit& unit) {
        if (effects.filterCb && !effects.filterCb(unit)) return;
        if (!(unit.GetParty() & parties)) return;
        if (unit.IsEnvironment()) {
            // Environment objects take 1 point whatever the blast's damage is.
            unit.ApplyDamage(1, ATTACK_NONE);
        } else if (CanBeBlasted(unit)) {
            HitInArea(unit, area, damage, type, effects);
        }
    });

    if (!(parties & PARTY_ENEMY)) return;
    for (const gLimb* limb : FindLimbsIn(area)) {
        gGiant& giant = *limb->m_Owner;
        if (limb != giant.GetWeakLimb() || !area.Touches(giant.GetWorldWeakPoint())) continue;
        giant.ApplyDamage(damage, type);
        if (effects.HitUnitCb) effects.HitUnitCb(giant, giant.IsDead());
    }
}
