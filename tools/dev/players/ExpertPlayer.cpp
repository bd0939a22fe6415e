#include "dev/players/ExpertPlayer.h"

#include <algorithm>

#include "core/gGame.h"
#include "core/gGameData.h"
#include "dev/players/Controls.h"
#include "dev/players/Menus.h"
#include "dev/players/Sight.h"
#include "dev/players/Spellcraft.h"
#include "dev/players/WishList.h"
#include "units/gUnitDesc.h"
#include "world/EnemySpawning.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"

using Sight::Game;

namespace {

constexpr double MANY_GIANTS_HP = 210'000;

double TotalGiantHP() {
    double hp = 0;
    for (const gWaveDesc& wave : Game().GetLevelDesc()->WaveDescs) {
        for (const gWaveGroup& group : wave.WaveGroups) {
            const auto desc = EnemyDesc(group.UnitType);
            if (Sight::IsGiant(*desc)) hp += desc->HP * group.UnitCount;
        }
    }
    return hp;
}

}  // namespace

void ExpertPlayer::SpendHonor(Menus& menus) {
    if (!FindAffordableWish(Sight::Profile())) return;
    menus.Press("upgradeBtn");
    while (const auto button = FindAffordableWish(Sight::Profile())) menus.Buy(*button);
    menus.Press("mcUpgradeGUI.exitBtn");
}

void ExpertPlayer::BeginBattle(Controls& controls) {
    *this = {};
    // The wind does nothing to a giant.
    const char* spare = TotalGiantHP() > MANY_GIANTS_HP ? SPELL_WIND : SPELL_BERSERK;
    const auto isChosen = [](const char* spell) {
        return std::ranges::count(Sight::Profile().Spells, spell) > 0;
    };
    for (const char* spell : {SPELL_WIND, SPELL_BERSERK, SPELL_LIGHTNING}) {
        if (isChosen(spare) && !isChosen(spell)) return controls.SwapSpells(spare, spell);
    }
}

void ExpertPlayer::Act(Controls& controls) {
    m_forecast.Update();
    if (CastSomething(controls)) return;
    const bool bBought = m_builder.Act(controls, m_forecast);
    if (bBought) m_forecast.Update();
    if (m_commander.Act(controls, m_forecast) || bBought) return;

    const bool bCalm = Sight::Invaders().empty() && HeroCommander::IsAtLeisure();
    if (!Game().IsGameStarted() || (bCalm && Game().GetEnemyMgr()->CanCallNextWave())) controls.CallWave();
}

bool ExpertPlayer::CastSomething(Controls& controls) const {
    using namespace Spellcraft;
    return TryLightning(controls, m_forecast) || TryMeteor(controls, m_forecast) ||
           TryWind(controls, m_forecast) || TryHeroSkill(controls, m_forecast) || TryBerserk(controls);
}
