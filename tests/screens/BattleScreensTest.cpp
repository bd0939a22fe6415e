/*
 * Checks the controls and screens that surround a battle, each test launching the game afresh and
 * setting up the one it needs. Time moves only in counted steps through the driver, so many of the
 * numbers here are step counts that sit close to the moment when something changes. Results are
 * read back mostly as the player would see them, by the text and the names of what is visible.
 */
#include "ScreenTest.h"
#include "core/gDataBank.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "screens/PageTurn.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "screens/mcVictoryCls.h"
#include "units/gUnitDesc.h"

namespace {

using BattleScreensTest = ScreenTest;

TEST_F(BattleScreensTest, ACooldownCountsBattleTimeOnce) {
    Launch();
    TextCooldownBtn& button = *Stage::Get().AddNew<TextCooldownBtn>("btnMeteor");
    int clicks = 0;
    int endings = 0;
    int tooltips = 0;
    button.ClickCb = [&](auto&) { ++clicks; };
    button.CooldownFinishedCb = [&](auto&) { ++endings; };
    button.ShowTooltipsCb = [&](auto&, bool bShow) { tooltips += bShow; };
    button.Initialize();
    // Initialized twice on purpose: callbacks hooked up a second time would double the counts
    // below.
    button.Initialize();

    button.SetCooldown(10, 30);
    // Of 30, 10 have passed and 20 remain. The 45 steps take off 1.5 at 30 steps to the second,
    // and 18.5 shows as 19.
    m_driver->Wait(45);
    EXPECT_EQ(TextOf("txtTimer"), "19");
    Game().SetPause(true);
    // Neither the pause nor the click may move the timer. The pointer's visit shows the tooltip
    // once, and the click does not count during a cooldown.
    Click("btnMeteor", 100);
    EXPECT_EQ(TextOf("txtTimer"), "19");
    EXPECT_EQ((std::array{clicks, endings, tooltips}), (std::array{0, 0, 1}));

    // The first 19 carries 11.5 past 30 and ends the cooldown; the second finds it over and must
    // not report another ending.
    button.AddCooldown(19);
    button.AddCooldown(19);
    Click("btnMeteor", 0);
    EXPECT_EQ((std::array{clicks, endings}), (std::array{1, 1}));
    button.SetCooldown(30, 30);
    EXPECT_FALSE(button.mouseEnabled || Shows("txtTimer"))
        << "locked, with no number, while a skill is aimed";
}

TEST_F(BattleScreensTest, ThePageFoldsAlongItsCrease) {
    Launch();
    PageTurn& page = *Stage::Get().AddNew<PageTurn>();
    page.Initialize(Library::GetPicture("page_texture"), 750, 500, 1);
    // Foot and Head are the crease's ends on the bottom and top edges. From the dragged corner at
    // {0, 400} to TopCorner is 123.2 across and 484.6 up, a length of 500, so the turned edge
    // keeps the page's height.
    const PageTurn::Fold half = page.FoldAt({0, 400});
    EXPECT_LT(half.Foot.Distance({393.2, 500}), 0.1);
    EXPECT_LT(half.TopCorner.Distance({123.2, -84.6}), 0.1);
    EXPECT_LT(half.Head.Distance({455.8, 0}), 0.1);

    page.StartClosing();
    // Closing takes exactly 32 steps, so both sides of the last one are checked.
    m_driver->Wait(31);
    EXPECT_FALSE(page.IsClosed());
    m_driver->Wait(1);
    EXPECT_TRUE(page.IsClosed());
    for (const Vec2 corner : {Vec2{1, 1}, {749, 1}, {1, 499}, {749, 499}})
        EXPECT_TRUE(page.HitTestShape(corner));
}

TEST_F(BattleScreensTest, DraggingSpellsChangesTheLoadoutAndTheHotKeys) {
    Launch();
    IGame::GetInstance()->SkipToBattle(NUM_LEVELS - 1);
    m_driver->Wait(DIALOG_STEPS);
    std::ostringstream unused;
    // Each drag is a press, a move, two steps of waiting and a release. The last move only hovers,
    // long enough for the tooltip.
    m_driver->RunScript(
        "move spell_Meteor\ndown\nmove spell_Lightning\nwait 2\nup\n"
        "move spell_Wind\ndown\nmove 20 200\nwait 2\nup\n"
        "move spell_Meteor\nwait 6",
        unused);
    EXPECT_TRUE(Says("hot key: -") && Says("Damage: " + std::to_string(METEOR_DAMAGE)));

    Click("closeBtn");
    EXPECT_EQ(Profile().Spells, (std::vector<std::string>{SPELL_WIND, SPELL_LIGHTNING, SPELL_BERSERK}));
    // The HUD follows the order of the loadout: Lightning is at index 1 in both.
    EXPECT_EQ(Game().GetHUD()->GetSpellBtn(1), Game().GetHUD()->lightningBtn);
    EXPECT_FALSE(Shows("meteorBtn"));
}

TEST_F(BattleScreensTest, VictoryPaysForNewStarsOnlyAndWaitsForItsCount) {
    Launch();
    IGame::GetInstance()->SkipToBattle(1);
    m_driver->Play(1);
    const auto screen = IGame::GetLayer(LAYER_GUI).AddNew<mcVictoryCls>();
    screen->SetPosition(SCREEN_HWIDTH, SCREEN_HHEIGHT);
    // Three stars now against two before: only the third star's 13 may appear, not 11 or 12.
    screen->SetInfo(3, 60, 2, 11, 12, 13);

    std::set<std::string> tags;
    // Looks after every step, because a tag that came and went would be missed by a single look at
    // the end.
    for (int step = 0; step < 80; ++step) {
        m_driver->Wait(1);
        if (Shows("txtHonor")) tags.insert(TextOf("txtHonor"));
    }
    EXPECT_EQ(tags, std::set<std::string>{"13"});
    EXPECT_NE(TextOf("txtHonorPts"), "60");
    // The first click only completes the count to 60; it takes a second one to leave the screen.
    Click("resumeBtn", 0);
    EXPECT_EQ(TextOf("txtHonorPts"), "60");
    m_driver->Wait(PAGE_TURN_STEPS);
    TurnPage("resumeBtn");
    EXPECT_TRUE(Shows("mcWorldMap"));
}

TEST_F(BattleScreensTest, TheBestiaryOpensTheCardsOfEnemiesMet) {
    LaunchOnWorldMap();
    Click("bestiaryBtn");
    EXPECT_EQ(std::ranges::count(Driver::Texts(), "?????"), 8);
    m_driver->PressKey("escape");
    m_driver->Wait(DIALOG_STEPS);

    // The order matters, as each button is pressed from the page that the one before it opened.
    const std::pair<const char*, const char*> pages[] = {{"leftBtn", "Paratrooper"},
                                                         {"nextPageBtn", "Skeleton"},
                                                         {"nextPageBtn", "MinotaurWarlord"},
                                                         {"rightBtn", "Golem"}};
    for (const auto& [button, enemy] : pages) Profile().EnemiesFound.insert(enemy);
    Click("bestiaryBtn");
    for (const auto& [button, enemy] : pages) {
        Click(button);
        Click(enemy);
        EXPECT_EQ(TextOf("txtDescriptions"), gDataBank::GetInstance().GetUnitDesc(enemy, 0)->Descriptions);
        m_driver->Move(Driver::PointOn("archerVul"));
        EXPECT_TRUE(Says("% arrow damage"));
        Click("okBtn");
    }
}

TEST_F(BattleScreensTest, ToastsTakeTurnsWithoutPausing) {
    Launch();
    IGame::GetInstance()->SkipToBattle(0);
    m_driver->Play(1);
    Game().OnAchievement(ACV_KABOOM);
    Game().OnAchievement(ACV_STONED);
    for (const char* title : {ACV_KABOOM, ACV_STONED}) {
        // The looks fall 42 and 128 steps after the awards, one in each toast's turn, and by step
        // 172 the popup must be gone.
        m_driver->Wait(42);
        EXPECT_TRUE(Says(title));
        EXPECT_FALSE(Says(ACV_KABOOM) && Says(ACV_STONED));
        EXPECT_FALSE(Game().IsPaused());
        m_driver->Wait(44);
    }
    EXPECT_FALSE(Shows("mcAchievementPopup"));
}

}  // namespace
