/*
 * Answers questions about the running battle for the code that decides on moves. Apart from the
 * tests on a unit description, the answers are read from the live game through Game(), which needs
 * a game to exist. Nothing is cached, so each call reflects the present moment, and the lists are
 * snapshots of pointers to objects that the game owns.
 */
#include "dev/players/Sight.h"

#include <algorithm>

#include "UnitStates/UnitGuardTower.h"
#include "core/IGame.h"
#include "core/gActorMgr.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "towers/gTowerSpot.h"
#include "units/gUnitMgr.h"
#include "units/gUnitSkill.h"
#include "world/gMap.h"
#include "world/gPathEdge.h"

namespace Sight {
namespace {

constexpr int NUM_SPELL_SLOTS = 3;

// Invaders() and Guards() pass opposite flags, so at a given moment a living enemy is in exactly
// one of the two lists.
std::vector<const gUnit*> Enemies(bool bGuards) {
    std::vector<const gUnit*> enemies;
    for (const gUnit* unit : Game().GetUnitMgr()->GetUnits()) {
        if (unit->GetParty() != PARTY_ENEMY || unit->IsDeadOrDeleted()) continue;
        if (unit->IsInState<UnitGuardTower>() == bGuards) enemies.push_back(unit);
    }
    return enemies;
}

bool IsUsable(const TextCooldownBtn& button) {
    return button.visible && button.mouseEnabled;
}

}  // namespace

const gGame& Game() {
    return *IGame::Game();
}

const gGameData& Profile() {
    return *Game().GetGameData();
}

const gUnit* Hero() {
    const gUnit* hero = Game().GetHero();
    return hero && !hero->IsDeadOrDeleted() ? hero : nullptr;
}

std::vector<const gTowerSpot*> TowerSpots() {
    std::vector<const gTowerSpot*> spots;
    Game().GetActorMgr()->EnumerateActors([&spots](const gActor& actor) {
        if (const auto* spot = dynamic_cast<const gTowerSpot*>(&actor)) spots.push_back(spot);
        return true;
    });
    return spots;
}

std::vector<const gUnit*> Invaders() {
    return Enemies(/*bGuards=*/false);
}

std::vector<const gUnit*> Guards() {
    return Enemies(/*bGuards=*/true);
}

bool IsGiant(const gUnitDesc& desc) {
    return desc.IsGiant();
}

bool IsGiant(const gUnit& unit) {
    return IsGiant(unit.GetUnitDesc());
}

bool IsInTheOpen(const gUnit& unit) {
    const gPathEdge* edge = unit.GetCurMapEdge();
    // The comparison relies on the order of the room constants: ROOM_WATER and everything below it
    // is ruled out. A unit on no edge fails first, before the edge is read.
    return edge && edge->Room > ROOM_WATER && !unit.HasStateFlag(UNITSTATE_INVISIBLE) &&
           Game().GetMap()->GetBounds().Contains(TargetPoint(unit));
}

Vec2 TargetPoint(const gUnit& unit) {
    return unit.GetProjectileTargetingPos();
}

double DamagePerSecond(const gUnitDesc& desc) {
    // A cooldown of zero or less counts as no damage, which also avoids dividing by zero.
    return desc.AttackCooldown > 0 ? desc.AttackDamage / desc.AttackCooldown : 0;
}

int ReadySpellSlot(std::string_view spell) {
    const mcHUDCls& hud = *Game().GetHUD();
    // Any name other than the three tested here ends up as lightning.
    const TextCooldownBtn* button = spell == SPELL_WIND      ? hud.windBtn
                                    : spell == SPELL_METEOR  ? hud.meteorBtn
                                    : spell == SPELL_BERSERK ? hud.berserkBtn
                                                             : hud.lightningBtn;
    for (int slot = 0; slot < NUM_SPELL_SLOTS; ++slot) {
        // Slots are matched by button identity, so a spell that is in none of them gives -1 even
        // if its button is usable.
        if (hud.GetSpellBtn(slot) == button && IsUsable(*button)) return slot;
    }
    return -1;
}

bool IsHeroSkillReady() {
    const gUnitSkill* skill = Hero() ? Hero()->GetFirstSkill() : nullptr;
    // A skill is found only if there is a hero, so the test of skill must come first to guard the
    // last call.
    return skill && skill->IsReady() && IsUsable(*Game().GetHUD()->stunBtn) && !Hero()->IsAirborne();
}

}  // namespace Sight
