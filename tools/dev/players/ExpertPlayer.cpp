/*
 * Plays a battle turn by turn: it refreshes the forecast, tries a spell, then lets the builder and
 * the hero act, and calls a wave only in a turn where none of them did anything. Between battles
 * it buys wishes for honour until none is affordable.
 */
#include "dev/players/ExpertPlayer.h"

#include <algorithm>

#include "core/gGame.h"
#include "core/gGameData.h"
#include "dev/players/Controls.h"
#include "dev/players/Menus.h"
#include "dev/players/Sight.h"
#include "dev/players/Spellcraft.h"
#include "dev/players/WishList.h"
#include "world/gEnemyMgr.h"

using Sight::Game;

namespace {

// From this level on, counted from 0, the crowds are large enough for lightning to beat berserk.
constexpr int FIRST_LIGHTNING_LEVEL = 5;

}  // namespace

void ExpertPlayer::SpendHonor(Menus& menus) {
    if (!FindAffordableWish(Sight::Profile())) return;
    menus.Press("upgradeBtn");
    while (const auto button = FindAffordableWish(Sight::Profile())) menus.Buy(*button);
    menus.Press("mcUpgradeGUI.exitBtn");
}

// A fresh object drops the cached roads, which point into the map of the battle before, and the
// hero's old orders.
void ExpertPlayer::BeginBattle(Controls& controls) {
    *this = {};
    const gGameData& profile = Sight::Profile();
    if (profile.CurLevel >= FIRST_LIGHTNING_LEVEL && std::ranges::count(profile.Spells, SPELL_BERSERK) > 0)
        controls.SwapSpells(SPELL_BERSERK, SPELL_LIGHTNING);
}

void ExpertPlayer::Act(Controls& controls) {
    m_forecast.Update();
    if (CastSomething(controls)) return;
    const bool bBought = m_builder.Act(controls, m_forecast);
    // The hero should weigh the threats with the new tower counted in.
    if (bBought) m_forecast.Update();
    // The commander comes first in the condition because it must run even after a purchase;
    // swapped, the short circuit would skip it.
    if (m_commander.Act(controls, m_forecast) || bBought) return;

    const bool bCalm = Sight::Invaders().empty() && HeroCommander::IsAtLeisure();
    if (!Game().IsGameStarted() || (bCalm && Game().GetEnemyMgr()->CanCallNextWave())) controls.CallWave();
}

bool ExpertPlayer::CastSomething(Controls& controls) const {
    using namespace Spellcraft;
    return TryLightning(controls, m_forecast) || TryMeteor(controls, m_forecast) ||
           TryWind(controls, m_forecast) || TryHeroSkill(controls, m_forecast) || TryBerserk(controls);
}
