/*
 * Sends pointer, key and focus events into a running battle and checks what the battle makes of
 * them. Each test starts its own battle, then acts through Stage, the Driver or ClickWorld. Events
 * go in at once, but some effects, such as a single click or scrolling, need Step calls before
 * they show. Spells start out cooling down, so tests that cast one first pass the time with
 * AddSpellCooldown.
 */
#include <algorithm>

#include "BattleTest.h"
#include "dev/Driver.h"
#include "krenn/vrStateMgr.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "screens/TextCooldownBtn.h"
#include "screens/gButton.h"
#include "screens/mcHUDCls.h"
#include "screens/mcSpellSelectCls.h"
#include "towers/gGameState.h"
#include "towers/gTowerSpot.h"
#include "world/gEnemyMgr.h"
#include "world/gMap.h"
#include "world/gPathNode.h"

namespace {

// Put on top of the state manager, it counts the releases that get through to the battle's current
// state.
struct ReleaseCounter : vrState {
    void OnMouseUp(double, double) override { ++Releases; }
    int Releases = 0;
};

class gGameInputTest : public BattleTest {
protected:
    static void Tap() {
        Stage::Get().MouseDown();
        Stage::Get().MouseUp();
    }
    // Any state other than the plain game state counts as aiming, so this holds only for tests
    // that add no state of their own.
    static bool IsAiming() { return Game().GetStateMgr()->GetCurState() != Game().GetGameState(); }

    Driver m_driver{*m_app};
};

TEST_F(gGameInputTest, AClickWaitsForItsDoubleAndAPauseLeavesNoHalfOfOne) {
    StartBattle(1);
    const auto state = std::make_shared<ReleaseCounter>();
    Game().GetStateMgr()->AddState(state);
    Stage::Get().MouseMove({300, 100});

    // A single tap is held back in case a second follows: nothing after 4 steps, delivered by the
    // sixth.
    Tap();
    Step(4);
    EXPECT_EQ(state->Releases, 0);
    Step(2);
    EXPECT_EQ(state->Releases, 1);

    // The second tap settles the matter without a step. The pair brings one release, and no late
    // one follows.
    Tap();
    Tap();
    EXPECT_EQ(state->Releases, 2);
    Step(10);
    EXPECT_EQ(state->Releases, 2);

    // The pause must drop both the waiting tap and the half-made press. Had either survived, the
    // tap after the pause would complete a double and count at once, instead of waiting its 6
    // steps as a single.
    Tap();
    Stage::Get().MouseDown();
    Game().SetPause(true);
    Stage::Get().MouseUp();
    Game().SetPause(false);
    Tap();
    EXPECT_EQ(state->Releases, 2);
    Step(6);
    EXPECT_EQ(state->Releases, 3);
}

TEST_F(gGameInputTest, ClicksSelectUnitsAndOpenMenus) {
    StartOnMap("map1");
    RemoveHero();
    gUnit& enemy = SpawnEnemyOn("Barbarian", {"node8", "node14"});
    // Standing still, the enemy remains at the point that is clicked.
    enemy.GetCurUnitDesc().Speed = 0;
    ClickWorld(enemy.GetWorldPos());
    EXPECT_EQ(Game().GetSelectedUnit(), &enemy);
    EXPECT_EQ(std::ranges::count(Driver::Texts(), enemy.GetUnitDesc().DisplayName), 1);

    ClickWorld(SpotAt("node7").GetPosition());
    EXPECT_NE(Game().GetContextMenu(), nullptr);

    // A point on open ground: one click there both closes the menu and clears the selection.
    ClickWorld(Node("node8")->Position - Vec2{100, 120});
    EXPECT_EQ(Game().GetContextMenu(), nullptr);
    EXPECT_EQ(Game().GetSelectedUnit(), nullptr);
    EXPECT_FALSE(IsAiming());
}

TEST_F(gGameInputTest, SpellsFollowTheLevelUnlessItOffersALoadout) {
    Profile().Spells = {SPELL_LIGHTNING, SPELL_BERSERK, SPELL_WIND};
    // Asks the HUD anew at each call and keeps the order of the slots, so the comparisons check
    // the places of the buttons as well as which are shown.
    const auto slots = [] {
        std::vector<TextCooldownBtn*> shown;
        for (int slot = 0; slot < 3; ++slot) {
            TextCooldownBtn* button = Game().GetHUD()->GetSpellBtn(slot);
            if (button && button->visible) shown.push_back(button);
        }
        return shown;
    };
    StartBattle(1);
    EXPECT_TRUE(slots().empty());
    StartBattle(3);
    // The profile's choice has no say here; from the battle started with 4 on, it decides.
    EXPECT_EQ(slots(), (std::vector{Game().GetHUD()->windBtn, Game().GetHUD()->meteorBtn}));
    StartBattle(4);
    const mcHUDCls& hud = *Game().GetHUD();
    EXPECT_EQ(slots(), (std::vector{hud.lightningBtn, hud.berserkBtn, hud.windBtn}));
    EXPECT_FALSE(hud.meteorBtn->visible);
}

TEST_F(gGameInputTest, AWaveCalledBehindTheLoadoutStillBringsTheSpells) {
    MarkTutorialsSeen(Profile());
    IGame::GetInstance()->SkipToBattle(3);
    ASSERT_TRUE(Game().IsPaused());
    // The wave is called while the battle is still paused behind the loadout.
    m_driver.PressKey("e");
    ASSERT_TRUE(Game().IsGameStarted());
    for (const auto& child : IGame::GetLayer(LAYER_GUI).Children()) {
        // Runs the closing callback directly, without a click on the dialog.
        if (auto* loadout = dynamic_cast<mcSpellSelectCls*>(child.get())) loadout->CloseCb();
    }
    EXPECT_FALSE(Game().GetHUD()->windBtn->mouseEnabled);
    Game().AddSpellCooldown(WIND_COOLDOWN);
    EXPECT_TRUE(Game().GetHUD()->windBtn->mouseEnabled);
}

TEST_F(gGameInputTest, BerserkQuickensAlliesInItsCircleAndACancelCostsNothing) {
    StartOnMeadow();
    BuildTower(TOWER_ARCHER, "node7");
    BuildTower(TOWER_SWORDSMAN, "node9");
    StartWaves();
    // Berserk is still cooling down, so the key must not start aiming.
    m_driver.PressKey("3");
    EXPECT_FALSE(IsAiming());
    Game().AddSpellCooldown(BERSERK_COOLDOWN);

    m_driver.PressKey("3");
    EXPECT_TRUE(IsAiming());
    m_driver.PressKey("escape");
    EXPECT_FALSE(IsAiming());
    EXPECT_EQ(Driver::FindVisible("btnCancelSpell"), nullptr);

    // No cooldown time is added after the cancel, so aiming again shows that the spell was not
    // spent.
    m_driver.PressKey("3");
    ClickWorld(Node("node7")->Position - Vec2{0, 60});
    EXPECT_FALSE(Game().GetHUD()->berserkBtn->mouseEnabled);
    for (const gUnit* unit : UnitsOf(PARTY_PLAYER)) {
        // Only ranged garrisons attack faster; for the swordsmen the factor of 1 checks that
        // nothing changed.
        const double factor = unit->IsRangedGarrison() ? 1 - BERSERK_MULTIPLIER : 1;
        EXPECT_DOUBLE_EQ(unit->GetCurUnitDesc().AttackCooldown, unit->GetUnitDesc().AttackCooldown * factor);
    }
}

TEST_F(gGameInputTest, LosingFocusPausesOnceAndNotOverAResult) {
    StartBattle(1);
    const Sprite& gui = IGame::GetLayer(LAYER_GUI);
    const int before = gui.NumChildren();
    Stage::Get().FocusLost();
    // The second loss of focus finds the game paused and must not stack another dialog, hence
    // before + 1.
    Stage::Get().FocusLost();
    EXPECT_TRUE(Game().IsPaused());
    EXPECT_EQ(gui.NumChildren(), before + 1);

    StartBattle(1);
    Game().ApplyDamageToPlayer(MAX_PLAYER_HP);
    m_driver.PressKey("space");
    Stage::Get().FocusLost();
    EXPECT_FALSE(Game().IsPaused());
}

TEST_F(gGameInputTest, DevelopmentKeysWorkOnlyInDevelopmentBuilds) {
    StartBattle(1);
    const int gold = Game().GetCurMoney();
    m_driver.PressKey("g");
    EXPECT_EQ(Game().GetCurMoney(), gold);

    BuildSettings::Get().PUBLIC_BUILD = false;
    for (const char* key : {"g", "i", "o", "y", "n", "c", "x"}) m_driver.PressKey(key);
    // All seven keys together bring exactly 500 gold.
    EXPECT_EQ(Game().GetCurMoney(), gold + 500);
    EXPECT_TRUE(Game().GetEnemyMgr()->EnemyExist());
    m_driver.PressKey("0");
    EXPECT_FALSE(Game().GetEnemyMgr()->EnemyExist());
    m_driver.PressKey("r");
    // The restart shows after a step, with the gold back at its starting amount.
    Step();
    EXPECT_EQ(Game().GetCurMoney(), gold);
}

TEST_F(gGameInputTest, APointerLeftOnAControlScrollsNothingUntilItMovesOverTheField) {
    StartBattle(1);
    // From the middle the map has room to scroll, so an unchanged position means something.
    BringIntoView(Game().GetMap()->GetBounds().Centre());
    const Vec2 start = Game().GetScroll();
    // A dialog's button in the right scroll zone, gone with the click that pressed it.
    const auto button = Library::Create<gButton>("btnCancelSpell");
    IGame::GetLayer(LAYER_GUI).AddChild(button);
    const Vec2 middle = button->StageBounds().Centre();
    // Subtracting the middle puts the button's centre, not its origin, 12 short of the right edge.
    button->SetPosition(SCREEN_WIDTH - 12 - middle.x, GAMESCREEN_HEIGHT / 2 - middle.y);
    button->ClickCb = [](gButton& pressed) { pressed.RemoveFromParent(); };
    Stage::Get().MouseMove(button->StageBounds().Centre());
    Step(10);
    Tap();
    Step(20);
    EXPECT_EQ(Game().GetScroll(), start);

    // Only 5 to the left, this is still in the scroll zone; the move itself is what sets the
    // scrolling off.
    Stage::Get().MouseMove(Stage::Get().Mouse() - Vec2{5, 0});
    Step(20);
    EXPECT_NE(Game().GetScroll(), start);
}

// Out of full screen, say: the pointer rests over a point of the game that lies in a scroll zone.
TEST_F(gGameInputTest, APointerThatTheWindowCarriesIntoAnEdgeScrollsNothingUntilItMoves) {
    StartBattle(1);
    BringIntoView(Game().GetMap()->GetBounds().Centre());
    const Vec2 start = Game().GetScroll();
    // Three zone widths from the edge, the pointer starts clear of the zone. PointerCarried then
    // sets it down half a width from the edge without counting as a move.
    Stage::Get().MouseMove({SCREEN_WIDTH - 3 * SCROLL_AREA, GAMESCREEN_HEIGHT / 2});
    Step(20);
    Stage::Get().PointerCarried({SCREEN_WIDTH - SCROLL_AREA / 2, GAMESCREEN_HEIGHT / 2});
    Step(30);
    EXPECT_EQ(Game().GetScroll(), start);

    Stage::Get().MouseMove(Stage::Get().Mouse() + Vec2{5, 0});
    Step(20);
    EXPECT_NE(Game().GetScroll(), start);
}

TEST_F(gGameInputTest, AStrokeOfWindEndsOverThePauseButtonWithoutPausing) {
    StartOnMeadow();
    StartWaves();
    Game().AddSpellCooldown(WIND_COOLDOWN);
    m_driver.PressKey("1");
    ASSERT_TRUE(IsAiming());
    const Vec2 pauseButton = Driver::PointOn("pauseBtn");
    Stage::Get().MouseMove({pauseButton.x - 150, 200});
    Step();
    Stage::Get().MouseDown();
    for (int step = 1; step <= 10; ++step) {
        // Ten even steps end exactly on the button: step 5 is 75 to its left and halfway in
        // height, step 10 has x - 150 + 150 and the button's own y.
        Stage::Get().MouseMove({pauseButton.x - 150 + step * 15, 200 - (200 - pauseButton.y) * step / 10});
        Step();
    }
    Stage::Get().MouseUp();
    Step(10);
    // The press began on the field, so the release ends the stroke and does not click the button
    // beneath.
    EXPECT_FALSE(Game().IsPaused());
    EXPECT_FALSE(IsAiming());
    EXPECT_FALSE(Game().GetHUD()->windBtn->mouseEnabled);  // cooling down
}

// The result screen is on top: the battle behind it takes no more commands and shows nothing over it.
TEST_F(gGameInputTest, ABattleThatIsOverTakesNoCommands) {
    StartOnMeadow();
    StartWaves();
    Game().AddSpellCooldown(WIND_COOLDOWN);
    StepSeconds(1);  // for the shine of the ready spell to end
    m_driver.PressKey("1");
    ASSERT_TRUE(IsAiming());
    // Losing the battle ends the aiming within this call; no step is needed.
    Game().ApplyDamageToPlayer(MAX_PLAYER_HP);
    EXPECT_FALSE(IsAiming());
    EXPECT_EQ(Driver::FindVisible("btnCancelSpell"), nullptr);

    // The meteor's cooldown time passes after the defeat: no shine may appear, and neither the
    // spell key nor the call for a wave may act.
    Game().AddSpellCooldown(METEOR_COOLDOWN);
    m_driver.PressKey("2");
    m_driver.PressKey("e");
    EXPECT_FALSE(IsAiming());
    EXPECT_EQ(Driver::FindVisible("mcSpellButtonShine"), nullptr);
    EXPECT_EQ(Game().GetEnemyMgr()->GetCurWaveNum(), 1);

    ClickWorld(SpotAt("node7").GetPosition() - Vec2{0, 10});
    EXPECT_EQ(Game().GetContextMenu(), nullptr);
}

}  // namespace
