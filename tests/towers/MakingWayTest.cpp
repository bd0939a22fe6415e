// No start-wave button hides a tower spot or a tower, and neither they nor the HUD hide a button or price of
// an open menu: at the opening view and in each corner of every map, before every wave.

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <stdexcept>

#include "krenn/kMath.h"
#include "platform/display/Stage.h"
#include "screens/btnStartWaveCls.h"
#include "towers/RoomInView.h"
#include "towers/gContextMenu.h"
#include "towers/gTower.h"
#include "world/EnemySpawning.h"
#include "world/StartWaveButtons.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"
#include "world/gPathNode.h"

namespace {

constexpr int OPENING_STEPS = 6;

class MakingWayTest : public RoomInView {
protected:
    // Buttons stand where their entries are, so of the waves with the same entries one stands for all.
    static std::vector<const gWaveDesc*> WavesOfTheirOwnEntries() {
        std::set<std::vector<std::string>> seen;
        std::vector<const gWaveDesc*> waves;
        for (const gWaveDesc& wave : Game().GetLevelDesc()->WaveDescs) {
            std::vector<std::string> entries;
            for (const gWaveGroup& group : wave.WaveGroups) {
                const std::string& name = EntryNodeOf(group).Name;
                if (std::ranges::find(entries, name) == entries.end()) entries.push_back(name);
            }
            if (seen.insert(entries).second) waves.push_back(&wave);
        }
        return waves;
    }

    // The view as the battle opens, and in each corner of the map.
    static std::vector<Vec2> Views(Vec2 opening) {
        const Rect& map = Game().GetMap()->GetBounds();
        return {opening,
                {-map.x, -map.y},
                {SCREEN_WIDTH - map.Right(), -map.y},
                {-map.x, GAMESCREEN_HEIGHT - map.Bottom()},
                {SCREEN_WIDTH - map.Right(), GAMESCREEN_HEIGHT - map.Bottom()}};
    }

    // The game's own buttons, of the first wave, are left out of sight; each wave's are made here.
    static void PutAwayTheGamesButtons() {
        std::vector<std::shared_ptr<DisplayObject>> buttons;
        std::ranges::copy_if(IGame::GetLayer(LAYER_GUI).Children(), std::back_inserter(buttons),
                             [](const auto& child) { return dynamic_cast<btnStartWaveCls*>(child.get()); });
        for (const auto& button : buttons) button->RemoveFromParent();
    }

    void BuildOnEverySpot() {
        std::vector<gTower*> towers;
        bool bMelee = false;
        for (gTowerSpot* spot : Spots())
            towers.push_back(&spot->Build((bMelee = !bMelee) ? "Swordsman" : "Archer"));
        ASSERT_TRUE(StepUntil([&] {
            return std::ranges::all_of(towers,
                                       [](gTower* t) { return t->GetState() == gTower::STATE_READY; });
        }));
    }

    static gTowerSpot& SpotNamed(std::string_view name) {
        const auto spots = Spots();
        const auto found =
            std::ranges::find(spots, name, [](const gTowerSpot* spot) { return spot->GetMovie()->name; });
        if (found == spots.end()) throw std::runtime_error("no " + std::string(name));
        return **found;
    }

    // What takes a click on the spot: the tower that stands there, or else the spot.
    static gActor& ClickedOn(gTowerSpot& spot) {
        return spot.GetTower() ? static_cast<gActor&>(*spot.GetTower()) : spot;
    }

    static std::vector<Rect> StartWaveButtonAreas() {
        std::vector<Rect> areas;
        for (const auto& child : IGame::GetLayer(LAYER_GUI).Children()) {
            if (dynamic_cast<const btnStartWaveCls*>(child.get())) areas.push_back(child->StageBounds());
        }
        return areas;
    }

    static void ExpectUncovered(const Rect& area, std::span<const Rect> covers, const std::string& what) {
        for (const Rect& cover : covers) {
            EXPECT_FALSE(cover.Intersects(area.Inflated(-0.01)))
                << what << " " << Describe(area) << " under " << Describe(cover);
        }
    }

    // The HUD is left out: at the map's edges it lies over what the view cannot bring further in.
    void CheckSpots(const std::string& view) {
        const std::vector<Rect> buttons = StartWaveButtonAreas();
        for (gTowerSpot* spot : Spots())
            ExpectUncovered(ClickedOn(*spot).GetMovie()->StageBounds(), buttons,
                            view + " " + spot->GetMovie()->name);
    }

    void CheckMenuOf(gTowerSpot& spot, Vec2 scroll, StartWaveButtons& buttons, const std::string& view) {
        Game().SetContextMenu(nullptr);
        ScrollTo(scroll);
        ASSERT_TRUE(ClickedOn(spot).OnMouseUp()) << view;
        Step(OPENING_STEPS);
        buttons.Update();
        std::vector<Rect> covers = StartWaveButtonAreas();
        for (const Rect& panel : Panels()) covers.push_back(panel);
        for (const auto& item : Game().GetContextMenu()->GetContainer()->Children()) {
            if (item->ClassName() != "mcBuildMenu")
                ExpectUncovered(item->StageBounds(), covers,
                                view + " " + spot.GetMovie()->name + "'s menu: " + item->name);
        }
    }
};

TEST_F(MakingWayTest, NoStartWaveButtonHidesASpotAndNothingHidesAnOpenMenu) {
    for (int level = 1; level <= NUM_LEVELS; ++level) {
        StartBattle(level);
        const Vec2 opening = Game().GetScroll();
        PutAwayTheGamesButtons();
        Game()._SetCurMoney(1000000);
        for (gTowerSpot* spot : Spots()) spot->Enable(true);
        for (const bool bBuilt : {false, true}) {
            if (bBuilt) BuildOnEverySpot();
            for (const gWaveDesc* wave : WavesOfTheirOwnEntries()) {
                StartWaveButtons buttons([](Vec2) {});
                buttons.Show(*wave);
                const std::vector<Vec2> views = Views(opening);
                for (std::size_t v = 0; v < views.size(); ++v) {
                    const std::string what = "level " + std::to_string(level) + " view " + std::to_string(v) +
                                             (bBuilt ? " built" : "");
                    ScrollTo(views[v]);
                    buttons.Update();
                    CheckSpots(what);
                    for (gTowerSpot* spot : Spots()) CheckMenuOf(*spot, views[v], buttons, what);
                    Game().SetContextMenu(nullptr);
                }
                buttons.DeleteStartWaveBtns();
            }
        }
    }
}

// As a player found it: on level 2's opening view the first wave's button stood over the Swordsman's.
TEST_F(MakingWayTest, AMenuOpenedOverAStartWaveButtonTakesItsClicks) {
    StartBattle(2);
    Game()._SetCurMoney(1000);
    Step();
    gTowerSpot& spot = SpotNamed("spot_ground2");
    Click(spot.GetMovie()->StageBounds().Centre());
    Step(OPENING_STEPS);
    ASSERT_NE(Game().GetContextMenu(), nullptr);
    const Rect menu = Game().GetContextMenu()->GetContainer()->StageBounds();

    // The button still points at its entry, from where it made way.
    const auto& button = dynamic_cast<const btnStartWaveCls&>(*Driver::FindVisible("ground1"));
    const Vec2 entry = button.EntryPosition + Game().GetScroll();
    EXPECT_NEAR(
        std::remainder(
            button.Child("arrow").Rotation() - kMath::RadToDeg((entry - button.Position()).Angle()), 360),
        0, 0.5);
    Stage::Get().MouseMove(button.Position());
    Step();
    const DisplayObject* tooltip = Driver::FindVisible("sprWaveTooltip");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FALSE(tooltip->StageBounds().Intersects(menu));

    Click(Driver::PointOn("Swordsman"));
    StepSeconds(0.5);
    EXPECT_NE(spot.GetTower(), nullptr);
    EXPECT_FALSE(Game().IsGameStarted());
}

}  // namespace
