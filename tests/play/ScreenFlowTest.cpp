/*
 * Plays two scripted sessions through the game's screens and checks, at named points of each
 * script, what is shown and what the game holds. RunScript calls the lambda that a check line
 * names before it goes on to the next line, so lambdas can hand values on through locals captured
 * by reference. A check name in the script that has no entry here throws from the map's at(),
 * while an entry that the script does not name is passed over without a failure.
 */
#include "play/ScriptTest.h"

namespace {

using ScreenFlowTest = ScriptTest;

TEST_F(ScreenFlowTest, AFirstVictoryIsFoundInItsSlotByTheNextRun) {
    int stars = 0;
    int honor = 0;
    Launch(Application::Start::WithIntro);
    RunScript("first_victory.txt", {{"new game", [] { EXPECT_TRUE(Shows("mcClickToStart")); }},
                                    {"victory",
                                     [&] {
                                         stars = Game().GetLevelStar(0);
                                         honor = Profile().HonorPts;
                                         EXPECT_GT(honor, 0);
                                         EXPECT_EQ(TextOf("txtHonorPts"), std::to_string(honor));
                                         EXPECT_FALSE(Shows("saveOnlineBtn"));
                                     }},
                                    {"upgrade",
                                     [&] {
                                         // The upgrade must have cost honor. The lower sum is
                                         // kept, since the save slot has to show what is left
                                         // after spending, not what the victory paid.
                                         EXPECT_LT(Profile().HonorPts, honor);
                                         honor = Profile().HonorPts;
                                     }},
                                    {"achievements", [] { EXPECT_EQ(TextOf("acvTitle1"), ACHIEVEMENTS[4]); }},
                                    {"bestiary", [] { EXPECT_TRUE(Shows("mcUnitInfo")); }}});

    // Only the locals carry over from the first run; the rest has to come back from what that run
    // saved.
    Launch();
    IGame::GetInstance()->OpenSaveSlotSelect();
    EXPECT_FALSE(Shows("slot1Btn.portrait"));
    EXPECT_EQ(TextOf("slot2Btn.txtStars"), std::to_string(stars));
    EXPECT_EQ(TextOf("slot2Btn.txtHonor"), std::to_string(honor));
    TurnPage("slot2Btn");
    EXPECT_TRUE(Shows("mcWorldMap"));
    EXPECT_EQ(Profile().HeroType, HERO_ARCHER);
    EXPECT_EQ(Profile().GetTowerLevel(TOWER_ARCHER), 1);
    EXPECT_EQ(Profile().CurStage, 1);
}

TEST_F(ScreenFlowTest, PauseDefeatRetryAndQuit) {
    Launch();
    // Counted before any menu opens, so a menu that is hidden but still attached to the root shows
    // up as a surplus child.
    const int bareRoot = IGame::GetInstance()->NumChildren();
    const auto nothingIsLeftOver = [&] {
        EXPECT_FALSE(Game().IsPaused());
        EXPECT_FALSE(Shows("mcPauseMenu") || Shows("mcGameOver"));
        EXPECT_EQ(IGame::GetInstance()->NumChildren(), bareRoot);
    };
    RunScript("pause_and_defeat.txt",
              {{"paused", [] { EXPECT_TRUE(Game().IsPaused() && Shows("continueBtn")); }},
               {"resumed", nothingIsLeftOver},
               {"fresh battle",
                [&] {
                    nothingIsLeftOver();
                    EXPECT_FALSE(Game().IsGameStarted());
                    EXPECT_EQ(Game().GetCurHP(), MAX_PLAYER_HP);
                }},
               {"defeat",
                [] {
                    EXPECT_TRUE(Game().IsGameOver() && Shows("mcGameOver"));
                    EXPECT_FALSE(Shows("mcPauseMenu"));
                }},
               {"world map", [&] {
                    nothingIsLeftOver();
                    EXPECT_TRUE(Shows("mcWorldMap"));
                    // Leaving the battle must take the HUD down too, not just cover it with the
                    // map.
                    EXPECT_EQ(Game().GetHUD(), nullptr);
                    EXPECT_EQ(IGame::GetLayer(LAYER_GUI).NumChildren(), 0);
                }}});
}

}  // namespace
