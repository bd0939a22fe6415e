// Whatever opens over the battlefield stays whole in the view, clear of the HUD, on every level.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Picking.h"
#include "dev/Driver.h"
#include "krenn/kMath.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "screens/btnStartWaveCls.h"
#include "towers/RoomInView.h"
#include "towers/gContextMenu.h"
#include "towers/gTower.h"
#include "towers/gTowerSpot.h"
#include "world/StartWaveButtons.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"

namespace {

// Frames a menu gets to open before it is measured, and to go away again before ClickAndRest looks
// at what lies under the pointer.
constexpr int OPENING_STEPS = 6;
constexpr int REST_STEPS = 8;  // longer than the pointer must rest for the edges to scroll

// The helpers run in a fixed order: OpenAndCheck leaves its menu open, and RestOnButtons works on
// that same menu. The tests vary level, spot, scroll, tower or wave around them.
class RoomInViewTest : public RoomInView {
protected:
    // The borders count as part of the zone, so x equal to SCROLL_AREA is inside. A point below
    // GAMESCREEN_HEIGHT is outside VIEW and never counts, however near the edge of the screen it
    // is.
    static bool IsInScrollZone(Vec2 point) {
        if (!VIEW.Contains(point)) return false;
        return point.x <= SCROLL_AREA || point.x >= SCREEN_WIDTH - SCROLL_AREA || point.y <= SCROLL_AREA ||
               point.y >= GAMESCREEN_HEIGHT - SCROLL_AREA;
    }

    // Opens the menu as a click would, and checks each of its buttons and price labels.
    void OpenAndCheck(gActor& actor, const std::string& what) {
        // Closing the last menu first makes sure that the one measured below belongs to this
        // actor.
        Game().SetContextMenu(nullptr);
        ASSERT_TRUE(actor.OnMouseUp()) << what;
        Step(OPENING_STEPS);
        const gContextMenu& menu = *Game().GetContextMenu();
        for (const auto& item : menu.GetContainer()->Children()) {
            if (item->ClassName() == "mcBuildMenu") continue;
            const Rect b = item->StageBounds();
            EXPECT_TRUE(IsClear(b)) << what << ": " << item->ClassName() << " " << item->name << " " << b.x
                                    << " " << b.y << " " << b.width << " " << b.height;
        }
        CheckTooltips(menu, what);
    }

    // Each button's tooltip, like its menu, keeps clear of the HUD.
    void CheckTooltips(const gContextMenu& menu, const std::string& what) {
        for (int i = 0; i < menu.GetNumButtons(); ++i) {
            const SimpleButton& button = *menu.GetButton(i);
            // The tooltip depends on where the pointer is, so it must move to the button and a
            // frame must pass before the search. The button decides which of the two kinds shows,
            // if either does.
            Stage::Get().MouseMove(button.StageBounds().Centre());
            Step();
            for (const char* name : {"sprTowerTooltip", "sprWaveTooltip"}) {
                if (const DisplayObject* tooltip = Driver::FindVisible(name)) {
                    EXPECT_TRUE(IsClear(tooltip->StageBounds()))
                        << what << ": " << button.name << "'s tooltip " << Describe(tooltip->StageBounds());
                    ++m_tooltips;
                }
            }
        }
        // Back to the middle of the view, so that the steps that follow don't scroll the field
        // through a pointer left near an edge.
        Stage::Get().MouseMove({SCREEN_HWIDTH, GAMESCREEN_HEIGHT / 2});
    }

    // A pointer that rests on a button in a scroll zone, and stays there once the menu is gone, scrolls
    // nothing.
    void RestOnButtons(const std::string& what) {
        // Needs the menu that OpenAndCheck left open. It tests the first enabled button it finds
        // in a scroll zone and then returns, because the menu is closed by then and its other
        // buttons can't be tried.
        const gContextMenu& menu = *Game().GetContextMenu();
        for (int i = 0; i < menu.GetNumButtons(); ++i) {
            const Vec2 point = menu.GetButton(i)->StageBounds().Centre();
            if (!IsInScrollZone(point) || !menu.GetButton(i)->mouseEnabled) continue;
            const Vec2 scroll = Game().GetScroll();
            // Copied now because the failure message is put together after the menu has been
            // closed.
            const std::string name = menu.GetButton(i)->name;
            Stage::Get().MouseMove(point);
            Step(REST_STEPS);
            Game().SetContextMenu(nullptr);
            // The second rest matters as much as the first: with the menu gone, the pointer lies
            // over the bare field in a scroll zone, where it could start a scroll.
            Step(REST_STEPS);
            EXPECT_EQ(Game().GetScroll(), scroll) << what << ": " << name;
            ++m_restsInScrollZones;
            return;
        }
    }

    // A click on a spot at the edge of the view opens its menu there, and the field stays put.
    void ClickAndRest(const gTowerSpot& spot, const std::string& what) {
        // A menu left from the previous round could cover the spot and turn the checks below into
        // a test of the wrong target.
        Game().SetContextMenu(nullptr);
        Step(OPENING_STEPS);
        const Vec2 point = spot.GetMovie()->StageBounds().Centre();
        // Not where a start-wave button or a unit lies over the spot.
        if (!IsInScrollZone(point) || PickActor(point) != &spot ||
            IGame::GetLayer(LAYER_GUI).Contains(Stage::Get().MouseTargetAt(point)))
            return;
        Stage::Get().MouseMove(point);
        Step();
        Stage::Get().MouseDown();
        Stage::Get().MouseUp();
        Step(REST_STEPS);
        EXPECT_NE(Game().GetContextMenu(), nullptr) << what;
        EXPECT_FALSE(Game().ScreenIsScrolled()) << what;
        ++m_restsInScrollZones;
        // Far from any edge, for the next one.
        Stage::Get().MouseMove({SCREEN_HWIDTH, GAMESCREEN_HEIGHT / 2});
    }

    // The helpers pass over cases that don't apply without failing. These counters, summed over a
    // whole test, let it fail when too few cases were really tried.
    int m_restsInScrollZones = 0;
    int m_tooltips = 0;
};

TEST_F(RoomInViewTest, BuildMenusOfEverySpot) {
    for (int level = 1; level <= NUM_LEVELS; ++level) {
        StartBattle(level);
        Game().SetCurMoney(100000);
        for (gTowerSpot* spot : Spots()) {
            // Enabled by hand, so that the check doesn't depend on which spots a level opens with.
            spot->Enable(true);
            for (const Vec2 scroll : ScrollsShowing(spot->GetPosition())) {
                ScrollTo(scroll);
                const std::string what = "level " + std::to_string(level) + " spot at " +
                                         std::to_string(spot->GetPosition().x) + ", " +
                                         std::to_string(spot->GetPosition().y);
                ClickAndRest(*spot, what);
                // Set once more, so the menu is measured at the intended scroll even if the click
                // and rest before it moved the field.
                ScrollTo(scroll);
                OpenAndCheck(*spot, what);
                RestOnButtons(what);
            }
        }
    }
    EXPECT_GT(m_restsInScrollZones, 50);
    EXPECT_GT(m_tooltips, 1000);
}

// Melee and ranged towers have different rings, and each level lifts the ring higher.
TEST_F(RoomInViewTest, TowerMenusOfEveryTypeAndLevelOnEverySpot) {
    for (int level = 1; level <= NUM_LEVELS; ++level) {
        StartBattle(level);
        for (const char* type : TOWER_TYPES) {
            // Set again for each type, so that whatever the previous type's towers did to the
            // money has no effect on this one.
            Game().SetCurMoney(1000000);
            std::vector<gTower*> towers;
            for (gTowerSpot* spot : Spots()) {
                spot->Enable(true);
                towers.push_back(&spot->Build(type));
            }
            // Each round waits for the towers, checks their menus and starts the next upgrade. A
            // tower without a next level is left as it is, so the last round only checks.
            for (int story = 0; story < NUM_TOWER_LEVELS; ++story) {
                // All towers must be ready together, since a menu opened during building or
                // upgrading would not be the one under test. Running out of time ends the test
                // here.
                ASSERT_TRUE(StepUntil([&] {
                    return std::ranges::all_of(
                        towers, [](gTower* t) { return t->GetState() == gTower::STATE_READY; });
                }));
                for (gTower* tower : towers) {
                    // The corners are where the ring has least room.
                    const auto scrolls = ScrollsShowing(tower->GetPosition());
                    // ScrollsShowing fills three rows of three, top to bottom and left to right.
                    // Index 2 is y 0.0 with x 1.0, the top right corner, and index 6 is y 1.0 with
                    // x 0.0, the bottom left.
                    for (const std::size_t corner : {0, 2, 6, 8}) {
                        ScrollTo(scrolls[corner]);
                        OpenAndCheck(*tower, "level " + std::to_string(level) + " " + type + " of level " +
                                                 std::to_string(tower->GetLevel()));
                    }
                }
                Game().SetContextMenu(nullptr);
                for (gTower* tower : towers) {
                    if (tower->HasNextLevel()) tower->StartUpgrade();
                }
            }
            // Selling frees the spots for the next type, and the step after it lets the change
            // take effect. The pointers in this list must not be used afterwards.
            for (gTower* tower : towers) tower->Sell();
            Step();
        }
    }
}

// Each wave's buttons, the first and those that a timer brings, at the far ends of every map.
TEST_F(RoomInViewTest, StartWaveButtonsOfEveryWave) {
    for (int level = 1; level <= NUM_LEVELS; ++level) {
        StartBattle(level);
        const Rect& map = Game().GetMap()->GetBounds();
        // A stage point is the world point plus the scroll, so -map.x brings the map's left edge
        // to 0: with map.x at -200, a scroll of 200 does it. The four corners come first, then the
        // map's centre in mid-view.
        const std::vector<Vec2> scrolls{{-map.x, -map.y},
                                        {SCREEN_WIDTH - map.Right(), -map.y},
                                        {-map.x, GAMESCREEN_HEIGHT - map.Bottom()},
                                        {SCREEN_WIDTH - map.Right(), GAMESCREEN_HEIGHT - map.Bottom()},
                                        Vec2{SCREEN_HWIDTH, GAMESCREEN_HEIGHT / 2} - map.Centre()};
        // The scheduler's own, for the first wave, are not these.
        const auto isStartWaveButton = [](const auto& child) {
            return dynamic_cast<const btnStartWaveCls*>(child.get()) != nullptr;
        };
        std::vector<std::shared_ptr<DisplayObject>> earlier;
        std::ranges::copy_if(IGame::GetLayer(LAYER_GUI).Children(), std::back_inserter(earlier),
                             isStartWaveButton);
        // Removed from a separate list, because taking children out of the layer while walking
        // through it would upset the loop.
        for (const auto& button : earlier) button->RemoveFromParent();
        for (const gWaveDesc& wave : Game().GetLevelDesc()->WaveDescs) {
            StartWaveButtons buttons([](Vec2) {});
            buttons.Show(wave);
            for (const Vec2 scroll : scrolls) {
                ScrollTo(scroll);
                // The buttons are placed for the current scroll, so they must be updated after
                // each ScrollTo and before they are measured.
                buttons.Update();
                std::vector<const btnStartWaveCls*> shown;
                for (const auto& child : IGame::GetLayer(LAYER_GUI).Children()) {
                    if (const auto* button = dynamic_cast<const btnStartWaveCls*>(child.get()))
                        shown.push_back(button);
                }
                for (const btnStartWaveCls* button : shown) {
                    const std::string what = "level " + std::to_string(level) + " " + button->EntryNode;
                    EXPECT_TRUE(IsClear(button->StageBounds())) << what;
                    for (const btnStartWaveCls* other : shown) {
                        if (other != button) {
                            // Only the button parts must keep apart. The full bounds also take in
                            // the arrow, and those may overlap.
                            EXPECT_FALSE(button->Child("button").StageBounds().Intersects(
                                other->Child("button").StageBounds()))
                                << what << " and " << other->EntryNode;
                        }
                    }
                    // EntryPosition is in world coordinates and the button's position is on the
                    // stage, so the scroll is added before they are compared. A button within 1 of
                    // its entry has no clear direction to point in and is left out.
                    const Vec2 entry = button->EntryPosition + Game().GetScroll();
                    if (entry.Distance(button->Position()) > 1) {
                        const double pointing = kMath::RadToDeg((entry - button->Position()).Angle());
                        // The remainder takes out whole turns: an arrow at 179.8 against a
                        // direction of -180 differs by 359.8, which becomes -0.2 and passes.
                        EXPECT_NEAR(std::remainder(button->Child("arrow").Rotation() - pointing, 360), 0, 0.5)
                            << what;
                    }
                }
            }
            // Cleared before the next wave, whose scan of the layer would otherwise pick up these
            // buttons too.
            buttons.DeleteStartWaveBtns();
        }
    }
}

}  // namespace
