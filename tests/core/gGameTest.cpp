/*
 * Plays short battles and checks what they leave behind in the profile, the save slot, the purse,
 * the hero and the display layers. Tests about results go through Win, which needs the earlier
 * stars and the login flag set beforehand, because both count when the battle ends. Progress is
 * then read back from slot 0 with LoadGameData, so a result passes only if the game itself has
 * saved it.
 */
#include "BattleTest.h"
#include "core/QuickZemb.h"
#include "platform/display/Stage.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "world/PathArena.h"
#include "world/gLevelDesc.h"

namespace {

class gGameTest : public BattleTest {
protected:
    // The flag is static and would otherwise carry over from one test into the next.
    ~gGameTest() override { QuickZemb::bLoggedIn = false; }

    // Plays a level that has only the first wave of level 1.
    void Win(int level, int castleHP) {
        // Levels count from 1 here but from 0 in StartQuietBattle. With a single wave left,
        // killing its enemies ends the battle.
        StartQuietBattle(level - 1, [](gLevelDesc& desc) { desc.WaveDescs.resize(1); });
        Game().ApplyDamageToPlayer(MAX_PLAYER_HP - castleHP);
        StartWaves();
        for (gUnit* enemy : UnitsOf(PARTY_ENEMY)) enemy->Kill();
        ASSERT_TRUE(StepUntil([] { return Game().IsGameOver(); }));
    }
};

TEST_F(gGameTest, StarsAndHonourAtTheirThresholds) {
    struct Case {
        int castleHP;
        bool bLoggedIn;
        int previousStars, stars, honor;
    };
    // A new star pays 10 honour when logged in and 9 when not: three new stars give 30 or 27, and
    // going from 2 to 3 stars logged out gives 9. A worse result than before, as in the last case,
    // keeps the 2 stars and pays nothing.
    for (const Case& c : {Case{MIN_HP_3STAR, true, 0, 3, 30}, Case{MIN_HP_3STAR, false, 0, 3, 27},
                          Case{MIN_HP_3STAR - 1, true, 0, 2, 20}, Case{MIN_HP_2STAR, false, 0, 2, 18},
                          Case{MIN_HP_2STAR - 1, true, 0, 1, 10}, Case{MAX_PLAYER_HP, false, 2, 3, 9},
                          Case{1, true, 2, 2, 0}}) {
        SCOPED_TRACE(c.castleHP);
        Game().NewGame(0);
        Profile().LevelStars = {c.previousStars};
        QuickZemb::bLoggedIn = c.bLoggedIn;
        Win(1, c.castleHP);

        gGameData saved;
        ASSERT_TRUE(gGame::LoadGameData(0, saved));
        EXPECT_EQ(saved.LevelStars.at(0), c.stars);
        EXPECT_EQ(saved.HonorPts, STARTING_HONOR + c.honor);
    }
}

TEST_F(gGameTest, OnlyTheFurthestLevelOpensTheNextAndAPerfectCampaignIsHonoured) {
    // The repeated win must not count as progress: CurStage stays 1.
    Win(1, MAX_PLAYER_HP);
    Win(1, MAX_PLAYER_HP);
    EXPECT_EQ(Profile().CurStage, 1);
    EXPECT_EQ(Profile().NextLevel, 2);
    EXPECT_FALSE(Profile().Achievements.contains(ACV_THECHOSENONE));

    Profile().LevelStars.assign(14, MAX_STARS);
    // Index 1 is level 2, so the win below at full health supplies the one star still missing from
    // a perfect campaign.
    Profile().LevelStars[1] = 2;
    Win(2, MAX_PLAYER_HP);
    EXPECT_EQ(Profile().CurStage, 2);
    EXPECT_TRUE(Profile().Achievements.contains(ACV_THECHOSENONE));
}

TEST_F(gGameTest, TheLastEnemyCanStillLoseTheBattle) {
    StartQuietBattle(0, [](gLevelDesc& level) {
        level.WaveDescs.resize(1);
        level.WaveDescs[0].WaveGroups[0].UnitCount = 1;
    });
    // Without the hero nobody stops the enemy, and the castle has a single point left to lose.
    RemoveHero();
    Game().ApplyDamageToPlayer(MAX_PLAYER_HP - 1);
    StartWaves();
    ASSERT_TRUE(StepUntil([] { return Game().IsGameOver(); }, 180));
    // The extra seconds give a wrongly declared victory time to show as stars or as a save.
    StepSeconds(5);

    EXPECT_EQ(Game().GetCurHP(), 0);
    EXPECT_EQ(Game().GetLevelStar(0), 0);
    gGameData saved;
    EXPECT_FALSE(gGame::LoadGameData(0, saved));
}

TEST_F(gGameTest, OnlyEnemiesPayAndTheBonusIsTruncated) {
    // A reward of 15 with 10 percent on top is 16.5, paid as 16, so 100 becomes 116. The hero
    // carries the same reward, and its death adds nothing.
    Profile().BonusKillRewards = 10;
    StartOnMap("map1");
    Game().SetCurMoney(100);
    gUnit& enemy = SpawnEnemyOn("Barbarian", {"node8", "node14"});
    enemy.GetCurUnitDesc().KillReward = Hero().GetCurUnitDesc().KillReward = 15;
    enemy.Kill();
    Hero().Kill();
    EXPECT_EQ(Game().GetCurMoney(), 116);
}

TEST_F(gGameTest, TheHeroIsBuiltFromItsUpgradesAndReturnsInBattleTime) {
    StartOnMeadow();
    // Copied by value before the upgrade, to compare with the hero that comes back.
    const gUnitDesc novice = *Hero().GetUnitDesc().NewCopy();
    Profile().HeroLevel.HP = 2;
    StartWaves();
    ASSERT_TRUE(Game().IsGameStarted());
    Game().SelectUnit(&Hero());
    Hero().Kill();
    ASSERT_TRUE(StepUntil([] { return !Game().GetHero(); }));
    EXPECT_EQ(Game().GetSelectedUnit(), nullptr);

    // Paused time must not count towards the return. After it the hero is still absent 0.2 seconds
    // before HERO_RESPAWNTIME and has to appear within the next 0.4.
    Game().SetPause(true);
    StepSeconds(5);
    Game().SetPause(false);
    StepSeconds(HERO_RESPAWNTIME - 0.2);
    EXPECT_EQ(Game().GetHero(), nullptr);
    ASSERT_TRUE(StepUntil([] { return Game().GetHero(); }, 0.4));
    EXPECT_GT(Hero().GetUnitDesc().HP, novice.HP);
    EXPECT_EQ(Hero().GetUnitDesc().AttackDamage, novice.AttackDamage);
    EXPECT_FALSE(Game().GetHUD()->stunBtn->visible);
}

TEST_F(gGameTest, EventsRunInOrderInAStepThatIsNotPaused) {
    StartBattle(1);
    std::string order;
    Game().AddEvent([&] {
        order += 'a';
        // Queued while the events are running, this one goes behind b yet still runs in the same
        // step, hence "abc".
        Game().AddEvent([&] { order += 'c'; });
    });
    Game().AddEvent([&] { order += 'b'; });
    Game().SetPause(true);
    Step();
    EXPECT_EQ(order, "");
    Game().SetPause(false);
    Step();
    EXPECT_EQ(order, "abc");
}

TEST_F(gGameTest, NothingOfABattleOutlivesIt) {
    StartBattle(10);
    // Under way: a guardian tutorial, unit cards, a click, an event and a shake.
    Profile().TutorialsOpened.erase("sprTowerGuardianTut");
    Profile().EnemiesFound.clear();
    StartWaves();
    Game().ShakeCamera(5, 15);
    Game().SelectUnit(&Hero());
    Step();
    Stage::Get().MouseDown();
    Stage::Get().MouseUp();
    // Fails the test if it ever runs, so the event must be dropped with the battle and not carried
    // out in the steps that follow.
    Game().AddEvent([] { ADD_FAILURE(); });

    Game().DestroyGame();
    // Tearing down a battle that is already gone must do no harm.
    Game().DestroyGame();
    StepSeconds(3);
    for (int layer = LAYER_BG; layer <= LAYER_GUI; ++layer) {
        EXPECT_EQ(IGame::GetLayer(layer).NumChildren(), 0);
        EXPECT_EQ(IGame::GetLayer(layer).Rotation(), 0);
    }

    StartBattle(1);
    StepSeconds(3);
    EXPECT_FALSE(Game().IsPaused());
    EXPECT_EQ(Game().GetCurMoney(), Game().GetLevelDesc()->StartGold);
}

// A battle whose set-up stops at its path arena has actors and no arena yet.
TEST_F(gGameTest, ABattleThatStopsBeforeItsPathArenaIsTornDown) {
    {
        PathArena other;  // a process has one arena at a time
        // The arena above is the only one allowed, so InitGame throws partway. It is released at
        // the closing brace, which lets the later StartBattle build its own.
        EXPECT_ANY_THROW(Game().InitGame(0));
    }
    Game().DestroyGame();
    EXPECT_EQ(Game().GetActorMgr(), nullptr);

    StartBattle(1);
    StepSeconds(1);
    EXPECT_NE(Game().GetMap(), nullptr);
}

TEST_F(gGameTest, TheHonourCommandSetsAndSaves) {
    // The number replaces the honour instead of adding to it, and it reaches the slot without a
    // separate save.
    Game().ProcessCommand("Honor 250");
    Game().ProcessCommand("gold 7");
    gGameData saved;
    ASSERT_TRUE(gGame::LoadGameData(0, saved));
    EXPECT_EQ(saved.HonorPts, 250);
}

}  // namespace
