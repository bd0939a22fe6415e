/*
 * Plays through the screens around the battles with clicks, keys and waits, then checks what is
 * shown and what the profile holds. Tests mostly start on the world map, with a function that
 * adjusts the profile first. Profile() is the live state and SavedProfile() is slot 0 read back
 * from disk, so a check on the second also proves that the change was saved. Launching again
 * within a test stands for a new run, which knows only what the earlier one stored.
 */
#include <fstream>

#include "ScreenTest.h"
#include "core/gDataBank.h"
#include "core/gTowerUpgrade.h"
#include "screens/InterfaceSounds.h"

namespace {

using CampaignScreensTest = ScreenTest;

// Loads slot 0 afresh at each call. A failed load is reported but does not stop the test, which
// then goes on with whatever the new profile holds.
gGameData SavedProfile() {
    gGameData saved;
    EXPECT_TRUE(gGame::LoadGameData(0, saved));
    return saved;
}

TEST_F(CampaignScreensTest, TheMenuWaitsForItsTitleAndMuteOutlastsTheRun) {
    Launch();
    IGame::GetInstance()->OpenMainMenu();
    Click("muteBtn", 33);
    TurnPage("mainStartBtn");
    EXPECT_TRUE(Shows("mcMainMenu"));
    TurnPage("creditsBtn");
    EXPECT_TRUE(Shows("mcCredits"));

    // Nothing is muted by hand in this run, so the state must come from the one before.
    Launch();
    EXPECT_TRUE(AreSoundsMuted() && IsMusicMuted());
    IGame::GetInstance()->SkipToBattle(0);
    m_driver->Play(1);
    Click("pauseBtn");
    // Only the music is turned back on, so the last launch shows that the two switches are stored
    // apart.
    Click("muteMusicBtn");
    Launch();
    EXPECT_TRUE(AreSoundsMuted() && !IsMusicMuted());
}

TEST_F(CampaignScreensTest, SlotsAreSummarisedClearedAndReportedWhenDamaged) {
    LaunchOnWorldMap([](gGameData& profile) {
        profile.LevelStars.assign(NUM_LEVELS, MAX_STARS);
        // The other stages give 45 stars and this one 2, which makes the 47 read below.
        profile.LevelStars[3] = 2;
    });
    Game().SaveGame(0);
    // Files count slots from 0 and the player's message from 1, so this is slot 3. The text breaks
    // off inside a key and cannot be parsed.
    std::ofstream(m_folder.Path() / "vrBrondel2.json") << R"({"bSaved": true, "HeroTy)";
    Launch();
    IGame::GetInstance()->OpenSaveSlotSelect();
    m_driver->Wait(DIALOG_STEPS);
    EXPECT_TRUE(Says("slot 3 is damaged"));
    Click("okBtn");
    EXPECT_EQ(TextOf("slot1Btn.txtCompletion"), "97%");
    EXPECT_EQ(TextOf("slot1Btn.txtStars"), "47");

    Click("clearBtn");
    // The question is refused once and then accepted; the portrait is expected to be gone only
    // after the second answer.
    TurnPage("cancelBtn");
    Click("clearBtn");
    TurnPage("okBtn");
    EXPECT_FALSE(Shows("slot1Btn.portrait"));
    TurnPage("slot1Btn");
    EXPECT_TRUE(Shows("mcHeroSelect"));
}

TEST_F(CampaignScreensTest, LockedStagesStayShutAndBonusMapsWarn) {
    LaunchOnWorldMap();
    TurnPage("stage2");
    Click("stage15");
    TurnPage("cancelBtn");
    // Neither the locked stage nor the refused question may have started a battle.
    EXPECT_EQ(Game().GetHUD(), nullptr);
    Click("stage16");
    TurnPage("okBtn");
    // Buttons count from 1 and levels from 0, so stage16 is level 15.
    EXPECT_EQ(Profile().CurLevel, 15);
    EXPECT_FALSE(Shows("mcWorldMap"));

    // With NextLevel at 14, stage15 is the next stage in turn and opens without a question to
    // answer.
    LaunchOnWorldMap([](gGameData& profile) { profile.NextLevel = 14; });
    TurnPage("stage15");
    EXPECT_EQ(Profile().CurLevel, 14);
}

TEST_F(CampaignScreensTest, TheUpgradeTutorialDoesNotFollowAPlayerWhoHasLeftTheMap) {
    // The round without leaving shows that the tutorial really is due; without it, the other round
    // would pass even if the tutorial never came.
    for (const bool bLeaves : {false, true}) {
        LaunchOnWorldMap([](gGameData& profile) {
            profile.NextLevel = profile.HonorPts = 1;
            profile.TutorialsOpened.clear();
        });
        if (bLeaves) Click("exitBtn", 0);
        m_driver->Wait(PAGE_TURN_STEPS);
        EXPECT_EQ(Shows("sprUpgradeTut"), !bLeaves);
        // A tutorial that was not seen must not be marked as opened, or the player would miss it
        // later.
        EXPECT_EQ(Profile().TutorialsOpened.contains("sprUpgradeTut"), !bLeaves);
    }
}

// The second click comes before any step has run, while the backdrop is still quite transparent.
TEST_F(CampaignScreensTest, ADoubleClickOpensOnlyOneOfAnything) {
    // The first entry names its type and the braced ones after it take the same type, so they need
    // three strings each.
    for (const auto& [button, opened, wayOut] : {std::tuple{"bestiaryBtn", "mcBestiary", "closeBtn"},
                                                 {"bonusHonorBtn", "mcLikeAndFollow", "backBtn"},
                                                 {"achievementsBtn", "mcAchievementsGUI", "backBtn"},
                                                 {"upgradeBtn", "mcUpgradeGUI", "exitBtn"},
                                                 {"stage15", "mcPopupDialog", "cancelBtn"},
                                                 {"exitBtn", "mcSaveSlotSelect", "exitBtn"}}) {
        LaunchOnWorldMap([](gGameData& profile) { profile.NextLevel = 2; });
        const auto doubleClick = [this](const char* name) {
            m_driver->Move(Driver::PointOn(name));
            m_driver->RunScript("down\nup\ndown\nup", std::cout);
            m_driver->Wait(PAGE_TURN_STEPS);
        };
        doubleClick(button);
        EXPECT_TRUE(Shows(opened)) << button;
        // The way out is clicked twice as well: the second click must not reach what lies beneath
        // and open the same thing again.
        doubleClick(wayOut);
        EXPECT_FALSE(Shows(opened)) << button;
    }
}

TEST_F(CampaignScreensTest, TheDevelopmentKeysDoNothingInAPublicBuild) {
    // The same keys are pressed in both builds, so a key that does nothing anywhere cannot pass
    // for one that is switched off.
    for (const bool bPublic : {true, false}) {
        BuildSettings::Get().PUBLIC_BUILD = bPublic;
        LaunchOnWorldMap();
        m_driver->PressKey("U");
        EXPECT_EQ(Profile().CurStage, bPublic ? 0 : NUM_LEVELS - 1);
        Click("upgradeBtn");
        m_driver->PressKey("H");
        EXPECT_EQ(Profile().HonorPts, STARTING_HONOR + (bPublic ? 0 : 10));
        m_driver->PressKey("/");
        EXPECT_EQ(Shows("mcBestiary"), !bPublic);
    }
}

TEST_F(CampaignScreensTest, TheBonusIsOfferedOnceAndEachLinkPaysOnce) {
    BuildSettings::Get().SponsorSocial1Url = "https://example.org/like";
    const auto afterThreeWins = [](gGameData& profile) { profile.NextLevel = 3; };
    LaunchOnWorldMap(afterThreeWins);
    m_driver->Wait(DIALOG_STEPS);
    Click("likeSponsorBtn");
    EXPECT_EQ(TextOf("mcWorldMap.txtHonorPts"), "7") << "behind the dialog, at once";
    // The second click must add no honor and open no second link, as the count of 1 and the
    // unchanged 7 show.
    Click("likeSponsorBtn");
    Click("backBtn");
    EXPECT_EQ(m_openedLinks.size(), 1u);
    EXPECT_EQ(TextOf("txtHonorPts"), "7");
    EXPECT_TRUE(SavedProfile().bLikeSponsorBonus);

    LaunchOnWorldMap(afterThreeWins);
    m_driver->Wait(DIALOG_STEPS);
    EXPECT_FALSE(Shows("mcLikeAndFollow"));
}

TEST_F(CampaignScreensTest, OnlyTheNextAffordableUpgradeOfAnOpenRowIsSold) {
    LaunchOnWorldMap([](gGameData& profile) { profile.NextLevel = 1; });
    // The price is taken from the data, so the test holds when prices change.
    const int price = gDataBank::GetInstance().GetTowerUpgrade(TOWER_SWORDSMAN, 0)->Price;
    Profile().HonorPts = 500;
    Click("upgradeBtn");
    // Swordsman_1 comes before its turn and the other three belong to rows that are not open; 500
    // points leave no doubt about the money.
    for (const char* refused : {"Swordsman_1", "Mage_0", "Cannon_0", "General_0"}) Click(refused, 0);
    EXPECT_EQ(Profile().HonorPts, 500);
    Click("Swordsman_0");
    Click("Swordsman_0");
    EXPECT_EQ(SavedProfile().HonorPts, 500 - price);
    EXPECT_TRUE(Shows("Swordsman_1_glow") && !Shows("Swordsman_0_glow"));

    // Swordsman_1 is now next in an open row, so the empty purse is the only thing left to refuse
    // it.
    Profile().HonorPts = 0;
    Click("Swordsman_1");
    EXPECT_EQ(Profile().GetTowerLevel(TOWER_SWORDSMAN), 1);
}

TEST_F(CampaignScreensTest, EveryHeroRowEndsAtItsLastLevel) {
    for (const auto& [hero, aura] :
         {std::pair{HERO_MELEE, AURA_AGILITY}, {HERO_MAGE, AURA_FROST}, {HERO_ARCHER, AURA_DAMAGE}}) {
        LaunchOnWorldMap();
        Profile().HonorPts = 900;
        Profile().HeroType = hero;
        Profile().HeroAura = aura;
        Click("upgradeBtn");
        Click("unlockStunBtn", 0);
        EXPECT_TRUE(Says("Damage: "));
        for (const std::string row : {"HP", "Attack", "Speed", "Leadership", "Stun"}) {
            // Stun ends at 4 where the other rows end at 5, so the same number of clicks carries
            // it past its end, where they must change nothing.
            for (int click = 0; click < HERO_MAXLEVEL; ++click) Click("upgrade" + row + "Btn", 0);
            EXPECT_TRUE(Says("Maximum ") && TextOf("txtPrice") == "-") << hero << row;
        }
        const gGameData saved = SavedProfile();
        EXPECT_EQ((std::array{saved.HeroLevel.HP, saved.HeroLevel.AttackDamage, saved.HeroLevel.Speed,
                              saved.HeroLeadershipLevel, saved.HeroSkillLevel}),
                  (std::array{5, 5, 5, 5, 4}));
    }
}

TEST_F(CampaignScreensTest, OnlyAnotherHeroOrAResetTakesUpgradesBack) {
    LaunchOnWorldMap([](gGameData& profile) {
        profile.LevelStars = {3};
        profile.HeroLevel.HP = 1;
    });
    // Counted on the map; a page that is opened below and not removed would raise the number.
    const int bareRoot = IGame::GetInstance()->NumChildren();
    Click("upgradeBtn");
    // Leaving the choice or taking the same hero keeps the level. The mage comes last because he
    // resets it, and the checks after the loop rely on his profile.
    for (const auto& [choice, levelAfter] : {std::pair{"exitBtn", 1}, {"meleeBtn", 1}, {"mageBtn", 0}}) {
        Click("switchHeroBtn");
        TurnPage("okBtn");
        TurnPage(choice);
        EXPECT_EQ(Profile().HeroLevel.HP, levelAfter) << choice;
        EXPECT_EQ(IGame::GetInstance()->NumChildren(), bareRoot) << "a page was left behind";
    }
    EXPECT_EQ(SavedProfile().HeroAura, AURA_FROST);
    EXPECT_EQ(TextOf("txtHonorPts"), "27");

    Click("upgradeAttackBtn");
    // Proves that points were spent; otherwise a reset that did nothing would pass the next check.
    EXPECT_LT(SavedProfile().HonorPts, 27);
    Click("resetBtn");
    Click("okBtn");
    EXPECT_EQ(SavedProfile().HonorPts, 27);
}

}  // namespace
