#include "dev/QuietBattle.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "screens/mcSpellSelectCls.h"
#include "world/gLevelDesc.h"

namespace {

constexpr const char* TUTORIALS[] = {"sprTowerSpotTut",     "sprHUDPanelTut",
                                     "sprEntryGoalTut",     "sprTowerTut",
                                     "sprStartWaveTut",     "sprTowerLv2Tut",
                                     "sprTowerLv3Tut",      "sprTowerLv4Tut",
                                     "sprTowerLv5Tut",      "sprHeroTut",
                                     "sprWindTut",          "sprFallingTut",
                                     "sprMeteorTut",        "sprMeteorWeakPointTut",
                                     "sprBerserkTut",       "sprScrollingTut",
                                     "sprMobTut",           "sprRushTut",
                                     "sprTowerGuardianTut", "sprVulnerabilityTut",
                                     "sprStunUnlockTut",    "sprLevelRatingTut",
                                     "sprUpgradeTut"};

void AcceptLoadout() {
    for (const auto& child : std::vector(IGame::GetLayer(LAYER_GUI).Children())) {
        if (auto* dialog = dynamic_cast<mcSpellSelectCls*>(child.get())) {
            dialog->RemoveFromParent();
            dialog->CloseCb();
        }
    }
}

}  // namespace

void MarkTutorialsSeen(gGameData& profile) {
    profile.TutorialsOpened.insert(std::begin(TUTORIALS), std::end(TUTORIALS));
}

void StartQuietBattle(int level, std::function<void(gLevelDesc&)> edit) {
    gGame& game = *IGame::Game();
    if (!game.GetAchievementMgr()) game.NewGame(0);
    MarkTutorialsSeen(*game.GetGameData());
    game.LevelDescLoadedCb = std::move(edit);
    IGame::GetInstance()->SkipToBattle(level);
    game.LevelDescLoadedCb = nullptr;

    for (const gWaveDesc& wave : game.GetLevelDesc()->WaveDescs) {
        for (const gWaveGroup& group : wave.WaveGroups)
            game.GetGameData()->EnemiesFound.insert(group.UnitType);
    }
    AcceptLoadout();
}
