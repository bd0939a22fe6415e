/*
 * Drives the build and tower menus with real mouse events on the stage and checks the buttons,
 * tooltips, gold and towers that result. Each test opens a menu with OpenMenuOf, finds its buttons
 * by name through Driver and steps the game so that the menu can react. Hover includes such a
 * step, while Press ends on the mouse-up, so a test must step by itself before it can see what a
 * click led to.
 */
#include <algorithm>

#include "BattleTest.h"
#include "dev/Driver.h"
#include "platform/display/Library.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "towers/gContextMenu.h"
#include "towers/gTower.h"
#include "towers/gTowerSpot.h"
#include "world/gLevelDesc.h"

namespace {

// The tests wait one step more than this before they use the menu that follows a click or expect a
// closed one to be gone.
constexpr int MENU_STEPS = 5;

class TowerMenuTest : public BattleTest {
protected:
    TowerMenuTest() { StartOnMap("map1"); }

    void Hover(std::string_view button) {
        Stage::Get().MouseMove(Driver::PointOn(button));
        Step();
    }

    // Hovering first gives the button a step under the pointer before it is pressed. No step
    // follows the release, so the menu is still in place when this returns.
    void Press(std::string_view button) {
        Hover(button);
        Stage::Get().MouseDown();
        Stage::Get().MouseUp();
    }

    // Finds a part of any text that Driver reports, so "Num Units" matches whatever numbers follow
    // it.
    static bool IsShown(std::string_view text) {
        return std::ranges::any_of(Driver::Texts(),
                                   [&](const std::string& shown) { return shown.find(text) != shown.npos; });
    }
};

TEST_F(TowerMenuTest, TheBuildMenuOffersWhatTheLevelAllowsAndTheGoldBuys) {
    // Level 0 still lets a type be built. The types left out of the list get no button, hence two
    // in all.
    Game().GetLevelDesc()->TowerLevels = {{TOWER_SWORDSMAN, 0}, {TOWER_CANNON, 0}};
    // One short of the swordsman's price of 65.
    Game().SetCurMoney(64);
    OpenMenuOf(SpotAt("node7"));
    const gContextMenu& menu = *Game().GetContextMenu();
    ASSERT_EQ(menu.GetNumButtons(), 2);
    EXPECT_NEAR(menu.GetButtonByName(TOWER_CANNON)->x, 56.2, 0.1);
    EXPECT_FALSE(menu.GetButtonByName(TOWER_SWORDSMAN)->mouseEnabled);

    // The menu stays open while the gold changes, so the purchase below works only if its buttons
    // follow the gold. The cannon still costs more than 65.
    Game().SetCurMoney(65);
    EXPECT_FALSE(menu.GetButtonByName(TOWER_CANNON)->mouseEnabled);
    Hover(TOWER_SWORDSMAN);
    EXPECT_TRUE(IsShown("Num Units: 3/4/5/6/6"));
    EXPECT_NE(Driver::FindVisible("mcTowerAttackRange"), nullptr);

    // The second click finds a menu that is already closing.
    Press(TOWER_SWORDSMAN);
    Stage::Get().MouseDown();
    Stage::Get().MouseUp();
    StepSeconds(0.5);
    // 65 - 65 = 0: the two clicks bought one tower and were charged once.
    EXPECT_EQ(Game().GetCurMoney(), 0);
    EXPECT_NE(SpotAt("node7").GetTower(), nullptr);
    EXPECT_EQ(Game().GetContextMenu(), nullptr);
    // The pointer has not left the button's place, so the tooltip and the range must go because
    // the menu does.
    EXPECT_FALSE(IsShown("Num Units"));
    EXPECT_EQ(Driver::FindVisible("mcTowerAttackRange"), nullptr);
}

TEST_F(TowerMenuTest, TooltipsFollowThePointerAndEndWithTheirMenu) {
    OpenMenuOf(BuildTower(TOWER_ARCHER, "node7"));
    // A name that the menu does not have yields null.
    EXPECT_EQ(Game().GetContextMenu()->GetButtonByName("targetMinionsOnly"), nullptr);
    Hover("targetWeakest");
    EXPECT_TRUE(IsShown("lowest HP"));
    Hover("targetFirst");
    EXPECT_FALSE(IsShown("lowest HP"));
    EXPECT_TRUE(IsShown("closest to the end"));

    Game().SetCurMoney(1000);
    Hover("upgrade");
    EXPECT_TRUE(IsShown("Archer Tower"));
    ASSERT_NE(gTowerSpot::GetHoverBtn(), nullptr);

    // The battle ends with the pointer still on the button. The hover button is static and
    // outlives the battle, so it has to be cleared or it would refer to a button that is gone.
    Game().DestroyGame();
    EXPECT_EQ(gTowerSpot::GetHoverBtn(), nullptr);
    EXPECT_FALSE(IsShown("Archer Tower"));
}

TEST_F(TowerMenuTest, GoldMayChangeWhileTheLastUpgradesMenuShrinks) {
    gTower& tower = BuildTower(TOWER_MAGE, "node7");
    Game().SetCurMoney(10000);
    while (tower.HasNextLevel()) {
        ASSERT_TRUE(StepUntil([&] { return tower.GetState() == gTower::STATE_READY; }));
        // Asked again because the wait lets the game run on. A tower without a next level has no
        // upgrade button to press.
        if (!tower.HasNextLevel()) break;
        OpenMenuOf(tower);
        Press("upgrade");
    }
    // The case is only tested while the last upgrade's menu is still up, so its absence ends the
    // test. The change of gold then reaches a menu whose tower has no further level.
    ASSERT_NE(Game().GetContextMenu(), nullptr);
    EXPECT_NO_THROW(Game().SetCurMoney(1));

    OpenMenuOf(tower);
    EXPECT_EQ(Game().GetContextMenu()->GetButtonByName("upgrade"), nullptr);
}

TEST_F(TowerMenuTest, ASaleIsConfirmedAndTheSoldTowerHasNoMenu) {
    gTower& tower = BuildTower(TOWER_ARCHER, "node7");
    // The refusal comes first: the check at the top of the second pass shows that "sellNo" spared
    // the tower, and only "sellOk" marks it for deletion.
    for (const char* answer : {"sellNo", "sellOk"}) {
        ASSERT_FALSE(tower.bDelete);
        OpenMenuOf(tower);
        Press("sell");
        // The answers are buttons of the menu that follows the click on "sell", so that menu needs
        // time to appear.
        Step(MENU_STEPS + 1);
        Press(answer);
    }
    EXPECT_TRUE(tower.bDelete);
    // No step has run since the sale, so the tower is marked but still there to be clicked. It
    // must refuse the click and open no menu.
    EXPECT_FALSE(tower.OnMouseUp());
    Step(MENU_STEPS + 1);
    EXPECT_EQ(Game().GetContextMenu(), nullptr);
}

// Wherever the menu stands, a button's tooltip leaves the menu's other buttons in sight.
TEST_F(TowerMenuTest, ATooltipHidesNoButtonOfItsMenu) {
    const gTowerSpot& spot = SpotAt("node7");
    for (const double screenY : {120.0, 250.0, 380.0}) {
        // The scroll is the wanted place on the screen minus the place in the world: a spot at y
        // 200 needs -80 to appear at 120. The three heights put the menu near the top, the middle
        // and the bottom.
        Game().SetScroll(SCREEN_HWIDTH - spot.GetPosition().x, screenY - spot.GetPosition().y);
        OpenMenuOf(spot);
        const gContextMenu& menu = *Game().GetContextMenu();
        for (const char* type : TOWER_TYPES) {
            Hover(type);
            const DisplayObject* tooltip = Driver::FindVisible("sprTowerTooltip");
            ASSERT_NE(tooltip, nullptr) << type;
            for (int i = 0; i < menu.GetNumButtons(); ++i) {
                EXPECT_FALSE(tooltip->StageBounds().Intersects(menu.GetButton(i)->StageBounds()))
                    << type << " over " << menu.GetButton(i)->name << " at " << screenY;
            }
        }
        // Closes the menu before the next scroll, so each height gets a menu laid out afresh.
        Game().SetContextMenu(nullptr);
    }
}

}  // namespace

// Whatever flies over the field after the menu opened, an arrow or a cannon ball, passes behind its buttons.
TEST_F(TowerMenuTest, AnOpenMenuTakesTheClicksOnItsButtons) {
    Game().SetCurMoney(1000);
    OpenMenuOf(SpotAt("node7"));
    const Vec2 button = Driver::PointOn("Archer");
    Sprite& field = IGame::GetLayer(LAYER_FOREGROUND);
    std::vector<std::shared_ptr<DisplayObject>> flyers;
    for (const char* flying : {"sprArrow", "sprCannonBall"}) {
        flyers.push_back(Library::Create(flying));
        // The button's point is in stage coordinates and a child's position in those of its layer,
        // so it is converted to put the flyer right over the button.
        flyers.back()->SetPosition(field.GlobalToLocal(button));
        field.AddChild(flyers.back());
    }
    Step();
    Press("Archer");
    StepSeconds(0.5);
    EXPECT_NE(SpotAt("node7").GetTower(), nullptr);
    // The test put the flyers into the layer itself, and the layer is not tied to one battle, so
    // they have to be taken out by hand.
    for (const auto& flyer : flyers) flyer->RemoveFromParent();
}
