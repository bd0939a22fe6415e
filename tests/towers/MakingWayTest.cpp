// No start-wave button hides a tower spot or a tower, and neither they nor the HUD hide a button or price of
// an open menu: at the opening view and in each corner of every map, before every wave. A button that makes
// way stands as near as it can to where it would stand. The HUD hides no spot as a battle opens, and each
// spot has a view clear of it.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>

#include "core/ClearView.h"
#include "core/FreePlace.h"
#include "dev/QuietBattle.h"
#include "krenn/kMath.h"
#include "platform/Documents.h"
#include "platform/Embedded.h"
#include "platform/Xml.h"
#include "platform/display/Stage.h"
#include "screens/btnStartWaveCls.h"
#include "towers/RoomInView.h"
#include "towers/gContextMenu.h"
#include "towers/gTower.h"
#include "world/EnemySpawning.h"
#include "world/StartWaveButtons.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"
#include "world/gMinimap.h"
#include "world/gPathNode.h"

namespace {

constexpr int OPENING_STEPS = 6;
constexpr double RADIUS = StartWaveButtons::BTN_RADIUS;
constexpr double REACH = StartWaveButtons::BTN_REACH;
// The farthest that a button moves to make way: past a menu that fills a corner of the view beside the HUD,
// with towers all about it. Without a menu it moves a few pixels, off the strip or a spot.
constexpr double MOST_MOVED = 240;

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

    // Where the button of an entry there stands when nothing is in its way: in the view, and below the
    // minimap.
    static Vec2 WhereItWouldStand(Vec2 entry) {
        Vec2 place{std::clamp(entry.x, RADIUS, SCREEN_WIDTH - RADIUS),
                   std::clamp(entry.y, RADIUS, GAMESCREEN_HEIGHT - RADIUS)};
        const Rect minimap = Game().GetMinimap()->GetRect();
        if (place.x + RADIUS > minimap.x && place.y - RADIUS < minimap.Bottom())
            place.y = minimap.Bottom() + RADIUS;
        return place;
    }

    // Each button stands where it would, or else makes way for the HUD, the menus, the spots and the buttons
    // placed before it, to the nearest place clear of them all; where the view has no such place, to the
    // nearest that keeps clear of all but the spots. Its arrow points at its entry.
    void CheckTheLeastMoves(const std::string& view) {
        std::vector<const btnStartWaveCls*> buttons;  // each comes in beneath those before it
        for (const auto& child : IGame::GetLayer(LAYER_GUI).Children()) {
            if (const auto* button = dynamic_cast<const btnStartWaveCls*>(child.get()))
                buttons.insert(buttons.begin(), button);
        }
        std::vector<Rect> hudAndMenus = Panels();
        std::vector<FreePlace::Disc> round;
        for (const auto& parts : Game().GetMenuAreas()) {
            for (const MenuPart& part : parts) {
                if (part.bRing) {
                    round.push_back({part.area.Centre(), part.area.width / 2 + REACH});
                } else {
                    hudAndMenus.push_back(part.area);
                }
            }
        }
        std::vector<Rect> spotsToo = hudAndMenus;
        for (gTowerSpot* spot : Spots()) {
            spotsToo.push_back(spot->GetMovie()->StageBounds());
            if (spot->GetTower()) spotsToo.push_back(spot->GetTower()->GetMovie()->StageBounds());
        }
        constexpr Rect BOUNDS = VIEW.Inflated(REACH - RADIUS);
        const Rect area = Rect::Around({}, 2 * REACH, 2 * REACH);
        for (const btnStartWaveCls* button : buttons) {
            const std::string what = view + " " + button->name;
            const Vec2 entry = button->EntryPosition + Game().GetScroll();
            const Vec2 wanted = WhereItWouldStand(entry);
            const Vec2 place = button->Position();
            const double moved = place.Distance(wanted);
            EXPECT_LE(moved, MOST_MOVED) << what;
            if (place != entry) {
                EXPECT_NEAR(
                    std::remainder(
                        button->Child("arrow").Rotation() - kMath::RadToDeg((entry - place).Angle()), 360),
                    0, 0.5)
                    << what;
            }
            if (moved > 0) {
                const FreePlace clearOfAll{area, BOUNDS, spotsToo, round};
                const FreePlace clearOfAllButSpots{area, BOUNDS, hudAndMenus, round};
                // A free place on a grid over the view nearer where the button would stand than `within`.
                const auto passedOver = [&](const FreePlace& rule, double within) -> std::string {
                    for (double y = BOUNDS.y + REACH; y <= BOUNDS.Bottom() - REACH; y += 2) {
                        for (double x = BOUNDS.x + REACH; x <= BOUNDS.Right() - REACH; x += 2) {
                            if (Vec2{x, y}.Distance(wanted) < within && rule.IsFree({x, y}))
                                return " passed over " + std::to_string(x) + ", " + std::to_string(y);
                        }
                    }
                    return "";
                };
                const std::string at =
                    what + " at " + std::to_string(place.x) + ", " + std::to_string(place.y);
                if (clearOfAll.IsFree(place)) {
                    EXPECT_EQ(passedOver(clearOfAll, moved - 1e-6), "") << at;
                } else {
                    EXPECT_TRUE(clearOfAllButSpots.IsFree(place)) << at;
                    EXPECT_EQ(passedOver(clearOfAll, 1e9), "") << at << ", over a spot";
                    EXPECT_EQ(passedOver(clearOfAllButSpots, moved - 1e-6), "") << at << ", over a spot";
                }
            }
            round.push_back({place, 2 * REACH});
        }
    }

    // The HUD is left out: with the view in a corner it lies over spots at the edges of the view, in the
    // middle of the map as well as by its edges, and the view cannot reach past the map to bring them out.
    void CheckSpots(const std::string& view) {
        const std::vector<Rect> buttons = StartWaveButtonAreas();
        for (gTowerSpot* spot : Spots())
            ExpectUncovered(ClickedOn(*spot).GetMovie()->StageBounds(), buttons,
                            view + " " + spot->GetMovie()->name);
    }

    // Where the HUD is drawn: the counters, the strip and what stands on it, and the minimap with its
    // buttons.
    static bool IsUnderTheHud(Vec2 point) {
        const auto& parts = Game().GetHUD()->Children();
        return Driver::FindVisible("sprMinimapPanel")->HitTestShape(point) ||
               std::ranges::any_of(
                   parts, [point](const auto& part) { return part->visible && part->HitTestShape(point); });
    }

    // Whether the HUD covers some part of what is drawn of a spot, its plate or its sign.
    static bool IsPartlyUnderTheHud(const DisplayObject& drawing) {
        const Rect bounds = drawing.StageBounds();
        for (double y = std::floor(bounds.y) + 0.5; y < bounds.Bottom(); ++y) {
            for (double x = std::floor(bounds.x) + 0.5; x < bounds.Right(); ++x) {
                if (VIEW.Contains({x, y}) && drawing.HitTestShape({x, y}) && IsUnderTheHud({x, y}))
                    return true;
            }
        }
        return false;
    }

    // Whether the player sees some of what is drawn of a spot: some of it lies on the screen, out from under
    // the HUD.
    static bool IsSeen(const DisplayObject& drawing) {
        const Rect bounds = drawing.StageBounds();
        const Rect screen{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
        for (double y = std::floor(bounds.y) + 0.5; y < bounds.Bottom(); ++y) {
            for (double x = std::floor(bounds.x) + 0.5; x < bounds.Right(); ++x) {
                if (screen.Contains({x, y}) && drawing.HitTestShape({x, y}) && !IsUnderTheHud({x, y}))
                    return true;
            }
        }
        return false;
    }

    // Whether an edge of the area lies along an edge of the view or of a panel of the HUD, as it does where
    // the view glided no further than it must to bring the area clear of them.
    static bool LiesAlongAnEdge(const Rect& area) {
        constexpr double NEAR = 0.01;
        std::vector<Rect> edges = Panels();
        edges.push_back(VIEW);
        return std::ranges::any_of(edges, [&](const Rect& edge) {
            const bool bAcross = area.x < edge.Right() && edge.x < area.Right();
            const bool bAlong = area.y < edge.Bottom() && edge.y < area.Bottom();
            return (bAcross && (std::abs(area.y - edge.Bottom()) < NEAR || std::abs(area.y - edge.y) < NEAR ||
                                std::abs(area.Bottom() - edge.y) < NEAR ||
                                std::abs(area.Bottom() - edge.Bottom()) < NEAR)) ||
                   (bAlong &&
                    (std::abs(area.x - edge.Right()) < NEAR || std::abs(area.x - edge.x) < NEAR ||
                     std::abs(area.Right() - edge.x) < NEAR || std::abs(area.Right() - edge.Right()) < NEAR));
        });
    }

    // Some scroll that the player can reach shows the area whole and clear of the HUD.
    static bool HasAClearView(const Rect& area) {
        constexpr double STEP = 4;
        const Rect& map = Game().GetMap()->GetBounds();
        const std::vector<Rect> panels = Panels();
        const Vec2 world = area.TopLeft() - Game().GetScroll();
        for (double y = GAMESCREEN_HEIGHT - map.Bottom(); y <= -map.y; y += STEP) {
            for (double x = SCREEN_WIDTH - map.Right(); x <= -map.x; x += STEP) {
                const Rect shown{world.x + x, world.y + y, area.width, area.height};
                if (ClearView::IsClear(shown.Inflated(-0.01), VIEW, panels)) return true;
            }
        }
        return false;
    }

    void CheckMenuOf(gTowerSpot& spot, Vec2 scroll, StartWaveButtons& buttons, const std::string& view) {
        Game().SetContextMenu(nullptr);
        ScrollTo(scroll);
        ASSERT_TRUE(ClickedOn(spot).OnMouseUp()) << view;
        Step(OPENING_STEPS);
        buttons.Update();
        CheckTheLeastMoves(view + " " + spot.GetMovie()->name + "'s menu");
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
        Game().SetCurMoney(1000000);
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
                    CheckTheLeastMoves(what);
                    for (gTowerSpot* spot : Spots()) CheckMenuOf(*spot, views[v], buttons, what);
                    Game().SetContextMenu(nullptr);
                }
                buttons.DeleteStartWaveBtns();
            }
        }
    }
}

// On levels 9, 11, 14, 15 and 16 the layout's first view put a spot under the minimap, the counters or the
// strip's raised middle, and on levels 2, 3, 8 and 12 under the strip below the field's view.
TEST_F(MakingWayTest, TheHudHidesNoSpotAsTheBattleOpensAndEachSpotHasAViewClearOfIt) {
    for (int level = 1; level <= NUM_LEVELS; ++level) {
        StartBattle(level);
        for (gTowerSpot* spot : Spots()) {
            const Vec2 middle = spot->GetMovie()->StageBounds().Centre();
            EXPECT_FALSE(VIEW.Contains(middle) && IsUnderTheHud(middle))
                << "level " << level << " " << spot->GetMovie()->name << " at " << ToText(middle.x) << ", "
                << ToText(middle.y);
        }
        Game().SetCurMoney(1000000);
        for (gTowerSpot* spot : Spots()) spot->Enable(true);
        for (const bool bBuilt : {false, true}) {
            if (bBuilt) BuildOnEverySpot();
            for (gTowerSpot* spot : Spots()) {
                EXPECT_TRUE(HasAClearView(ClickedOn(*spot).GetMovie()->StageBounds()))
                    << "level " << level << " " << spot->GetMovie()->name << (bBuilt ? " built" : "");
            }
        }
    }
}

// As a player found it: on level 2's opening view the first wave's button stood over the Swordsman's.
// The layout, with spots of its own in place of the map's, each on a node of its own that a walk joins to the
// entry. Guardian posts, which would hold the spots, are left out.
std::string WithSpotsAt(std::string_view layout, const std::string& entry, const std::vector<Vec2>& origins,
                        bool bKeepTheMapsOwn = false) {
    pugi::xml_document document;
    document.load_buffer(layout.data(), layout.size());
    pugi::xml_node root = document.child("Level");
    while (const pugi::xml_node spot = root.find_child_by_attribute("Element", "fileName", "tower_spot")) {
        if (bKeepTheMapsOwn) break;
        root.remove_child(spot);
    }
    while (const pugi::xml_node post = root.find_child_by_attribute("Element", "name", "tower_guardian"))
        root.remove_child(post);
    for (std::size_t i = 0; i < origins.size(); ++i) {
        const std::string node = "placed" + std::to_string(i);
        for (const char* kind : {"path_node", "tower_spot"}) {
            pugi::xml_node element = root.append_child("Element");
            element.append_attribute("name") =
                (std::string_view(kind) == "path_node" ? node : "spot_" + node).c_str();
            element.append_attribute("fileName") = kind;
            element.append_attribute("x") = ToInt(origins[i].x);
            element.append_attribute("y") = ToInt(origins[i].y);
        }
        pugi::xml_node link = root.append_child("Element");
        link.append_attribute("class") = "tzLinkElement";
        link.append_attribute("elem1") = entry.c_str();
        link.append_attribute("elem2") = node.c_str();
        pugi::xml_node type = link.append_child("customParam");
        type.append_attribute("name") = "type";
        type.append_attribute("value") = "walk";
    }
    std::ostringstream text;
    document.save(text);
    return text.str();
}

// What a level's layout needs for spots of one's own to be placed on the screen of its first view.
struct FirstView {
    std::string Layout;
    std::string Entry;
    Vec2 Scroll;            // before any spot is brought out
    Vec2 MiddleFromOrigin;  // of a spot's drawing
    Rect Map;

    // The origin of a spot whose middle that view shows at the point.
    Vec2 OriginFor(Vec2 stagePoint) const { return stagePoint - Scroll - MiddleFromOrigin; }
};

FirstView FirstViewOf(const gGame& game, const gTowerSpot& spot) {
    FirstView first;
    const std::string& mapName = game.GetLevelDesc()->MapName;
    first.Layout = Embedded::Get("Resources/Map/" + mapName + ".xml");
    first.Entry = game.GetMap()->GetEntryNode(0)->Name;
    first.Map = game.GetMap()->GetBounds();
    const XmlDocument document = ParseXml(first.Layout, mapName);
    const auto position = [&](const std::string& name) {
        const pugi::xml_node element =
            document->child("Level").find_child_by_attribute("Element", "name", name.c_str());
        return Vec2{element.attribute("x").as_double(), element.attribute("y").as_double()};
    };
    first.MiddleFromOrigin =
        spot.GetMovie()->StageBounds().Centre() - game.WorldToGlobalPoint(position(spot.GetMovie()->name));
    const Vec2 screen = position("screen");
    const Rect& map = first.Map;
    first.Scroll = {std::min(std::max(-screen.x, SCREEN_WIDTH - map.Right()), -map.x),
                    std::min(std::max(-screen.y, GAMESCREEN_HEIGHT - map.Bottom()), -map.y)};
    return first;
}

// A layout of one's own may put a spot anywhere: under each piece of the HUD in the first view of each map,
// it is brought out as the battle opens wherever some view shows it clear of the HUD, and a click on it opens
// its menu.
TEST_F(MakingWayTest, ASpotThatAFirstViewPutsUnderAnyPieceOfTheHudIsBroughtOut) {
    struct Piece {
        const char* Name;
        std::function<Vec2()> Point;  // on the stage, under that piece
    };
    const auto middleOf = [](const DisplayObject& object) { return object.StageBounds().Centre(); };
    const auto minimap = [] { return Driver::FindVisible("sprMinimapPanel")->StageBounds(); };
    // The last point under the HUD on the way from a point under it.
    const auto edgeFrom = [](Vec2 point, Vec2 step) {
        while (IsUnderTheHud(point + step)) point += step;
        return point;
    };
    const auto button = [](const char* name) { return Driver::FindVisible(name)->StageBounds(); };
    Vec2 spotSize;  // of a spot's drawing, on the level played
    // A spot's half size, less the few pixels of its plate that a piece of the HUD covers.
    const auto reach = [&](double half) { return half - 3; };
    const Piece pieces[] = {
        {"the counters", [&] { return middleOf(Game().GetHUD()->Child("counters")); }},
        {"the minimap", [&] { return middleOf(*Driver::FindVisible("sprMinimapPanel")); }},
        {"the strip's raised middle", [&] { return middleOf(*Game().GetHUD()->heroHPBar); }},
        {"the top of the strip",
         [] {
             return Vec2{150, GAMESCREEN_HEIGHT + 6};
         }},
        {"the foot of the strip",
         [] {
             return Vec2{600, SCREEN_HEIGHT - 10};
         }},
        {"the pause button", [&] { return button("pauseBtn").Centre(); }},
        {"the sound button", [&] { return button("muteBtn").Centre(); }},
        {"the gap between the pause and sound buttons",
         [&] {
             return Vec2{button("pauseBtn").Centre().x,
                         (button("pauseBtn").Bottom() + button("muteBtn").y) / 2};
         }},
        {"the edge of the minimap",
         [&] {
             return edgeFrom(minimap().Centre(), {-1, 0}) - Vec2{reach(spotSize.x / 2), 0};
         }},
        {"the foot of the minimap",
         [&] {
             return edgeFrom(button("muteBtn").Centre(), {0, 1}) + Vec2{0, reach(spotSize.y / 2)};
         }},
        {"the edge of the counters",
         [&] {
             const Vec2 middle = middleOf(Game().GetHUD()->Child("counters"));
             return edgeFrom(middle, {1, 0}) + Vec2{reach(spotSize.x / 2), 0};
         }},
        {"the top of the strip's edge",
         [&] {
             return edgeFrom({150, SCREEN_HEIGHT - 10}, {0, -1}) - Vec2{0, reach(spotSize.y / 2)};
         }},
    };
    std::map<std::string, int> brought;
    for (int level = 1; level <= NUM_LEVELS; ++level) {
        StartBattle(level);
        const FirstView first = FirstViewOf(Game(), *Spots().front());
        const Rect spotArea = Spots().front()->GetMovie()->StageBounds();
        spotSize = {spotArea.width, spotArea.height};
        for (const Piece& piece : pieces) {
            const Vec2 point = piece.Point();
            // Across the middle of a spot's drawing there, one way or the other, the HUD lies over it.
            bool bCovered = false;
            for (double along = -spotSize.x / 2 + 0.5; along < spotSize.x / 2; ++along)
                bCovered = bCovered || IsUnderTheHud(point + Vec2{along, 0});
            for (double along = -spotSize.y / 2 + 0.5; along < spotSize.y / 2; ++along)
                bCovered = bCovered || IsUnderTheHud(point + Vec2{0, along});
            ASSERT_TRUE(bCovered) << piece.Name;
            const Vec2 origin = first.OriginFor(point);
            if (!first.Map.Contains(origin)) continue;
            const std::string name = "placed" + std::to_string(level) + "_" + std::to_string(&piece - pieces);
            Documents::Substitute("Map/" + name, WithSpotsAt(first.Layout, first.Entry, {origin}));
            StartQuietBattle(level - 1, [&](gLevelDesc& desc) { desc.MapName = name; });

            const Rect area = SpotNamed("spot_placed0").GetMovie()->StageBounds();
            const std::string what = "level " + std::to_string(level) + ", a spot under " + piece.Name +
                                     " at " + ToText(origin.x) + ", " + ToText(origin.y);
            if (!HasAClearView(area)) continue;
            ++brought[piece.Name];
            EXPECT_TRUE(IsClear(area)) << what << " stands at " << Describe(area);
            if (Game().GetScroll() != first.Scroll) {
                EXPECT_TRUE(LiesAlongAnEdge(area))
                    << what << " was brought further than it must, to " << Describe(area);
            }
            Click(area.Centre());
            EXPECT_TRUE(Game().GetContextMenu()) << what << ": a click on it opens nothing";
        }
    }
    // Every piece hides a spot that can be brought out on some map.
    for (const Piece& piece : pieces) EXPECT_GT(brought[piece.Name], 3) << piece.Name;
}

// Below the field's view a spot may lie as it may past any edge of the view: it is not brought out where that
// would hide another. Here the glide would take the second spot under the minimap.
TEST_F(MakingWayTest, ASpotUnderTheStripStaysWhereBringingItOutWouldHideAnother) {
    StartBattle(1);
    const FirstView first = FirstViewOf(Game(), *Spots().front());
    const Rect minimap = Driver::FindVisible("sprMinimapPanel")->StageBounds();
    const double halfHeight = Spots().front()->GetMovie()->StageBounds().height / 2;
    const Vec2 belowTheMinimap{minimap.Centre().x, minimap.Bottom() + halfHeight + 2};
    const Vec2 underTheStrip{150, GAMESCREEN_HEIGHT + 6};
    for (const bool bWithTheOther : {false, true}) {
        std::vector<Vec2> origins{first.OriginFor(underTheStrip)};
        if (bWithTheOther) origins.push_back(first.OriginFor(belowTheMinimap));
        const std::string name = bWithTheOther ? "placed_two" : "placed_one";
        Documents::Substitute("Map/" + name, WithSpotsAt(first.Layout, first.Entry, origins));
        StartQuietBattle(0, [&](gLevelDesc& desc) { desc.MapName = name; });
        EXPECT_EQ(IsClear(SpotNamed("spot_placed0").GetMovie()->StageBounds()), !bWithTheOther);
        if (bWithTheOther) {
            EXPECT_EQ(Game().GetScroll(), first.Scroll);
            EXPECT_FALSE(IsPartlyUnderTheHud(*SpotNamed("spot_placed1").GetMovie()));
        }
    }
}

// Among the first map's own spots, as a level maker might add one: a spot that the HUD mostly hides, between
// the minimap's buttons, is brought out even where that pushes others under the strip; a spot that nobody
// sees, wholly past the foot of the screen or behind the strip, holds back no glide; and bringing out one
// spot never buries another that the HUD covered only in part, nor takes a spot that is seen out of sight.
TEST_F(MakingWayTest, ASpotAddedAmongAMapsOwnIsWeighedAgainstThem) {
    StartBattle(1);
    const FirstView first = FirstViewOf(Game(), *Spots().front());
    const auto middleIsClear = [](const char* name) {
        return !IsUnderTheHud(SpotNamed(name).GetMovie()->StageBounds().Centre());
    };
    const struct {
        const char* Name;
        std::vector<Vec2> Added;  // on the map
        std::function<bool()> Holds;
    } cases[] = {
        {"between the minimap's buttons",
         {{482, -163}},
         [] { return IsClear(SpotNamed("spot_placed0").GetMovie()->StageBounds()); }},
        {"wholly below the screen",
         {{150, 318}},
         [] { return !IsPartlyUnderTheHud(*SpotNamed("spot_node7").GetMovie()); }},
        {"just below the counters", {{-16, -181}}, [&] { return middleIsClear("spot_placed0"); }},
        {"in the strip, beside one that hangs below the screen wholly behind it",
         {{272, 238}, {150, 318}},
         [] { return IsClear(SpotNamed("spot_placed0").GetMovie()->StageBounds()); }},
        {"in part under the counters, beside one wholly under the strip",
         {{-16, -181}, {272, 253}},
         [] { return IsSeen(*SpotNamed("spot_placed0").GetMovie()); }},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [name, added, holds] = cases[i];
        const std::string map = "added_" + std::to_string(i);
        Documents::Substitute("Map/" + map, WithSpotsAt(first.Layout, first.Entry, added, true));
        StartQuietBattle(0, [&](gLevelDesc& desc) { desc.MapName = map; });
        EXPECT_TRUE(holds()) << name;
    }
}

// On the first map with none of its own spots, at every height from which the counters hide a spot: it is
// brought out just below them, with its top past the screen's edge too. Beside it, a second spot wherever it
// would have it pushed out of sight, or one that nobody sees behind the strip, from end to end of the strip.
TEST_F(MakingWayTest, BringingASpotOutTakesNoSeenSpotOutOfSightAndNoUnseenOneHoldsItBack) {
    StartBattle(1);
    const FirstView first = FirstViewOf(Game(), *Spots().front());
    int tried = 0;
    const auto open = [&](const std::vector<Vec2>& added) {
        const std::string map = "swept_" + std::to_string(tried++);
        Documents::Substitute("Map/" + map, WithSpotsAt(first.Layout, first.Entry, added, true));
        StartQuietBattle(0, [&](gLevelDesc& desc) { desc.MapName = map; });
        std::ostringstream what;
        for (const Vec2 origin : added) what << " (" << ToText(origin.x) << ", " << ToText(origin.y) << ")";
        return what.str();
    };
    for (double y = -200; y <= -166; y += 1) {
        const std::string map = "alone_" + std::to_string(tried++);
        Documents::Substitute("Map/" + map, WithSpotsAt(first.Layout, first.Entry, {{-16, y}}));
        StartQuietBattle(0, [&](gLevelDesc& desc) { desc.MapName = map; });
        const Rect area = SpotNamed("spot_placed0").GetMovie()->StageBounds();
        EXPECT_TRUE(IsClear(area) && LiesAlongAnEdge(area))
            << "alone at -16, " << y << ": " << Describe(area);
    }
    for (const double x : {-60, 30, 150, 272, 400, 480}) {
        for (const double y : {245, 253, 261}) {
            const std::string what = open({{-16, -181}, {x, y}});
            EXPECT_TRUE(IsSeen(*SpotNamed("spot_placed0").GetMovie())) << what;
        }
    }
    for (const double x : {-60, 30, 150, 400, 480}) {
        for (const double y : {300, 310, 318, 326}) {
            const std::string what = open({{272, 238}, {x, y}});
            EXPECT_TRUE(IsClear(SpotNamed("spot_placed0").GetMovie()->StageBounds())) << what;
        }
    }
}

// Bringing out a spot from under the minimap would lift a second into the strip's raised middle, and bringing
// that one out straight would bury the first again: the view goes aside instead, where both stand clear,
// whichever of them the layout lists first. On the first map, a spot brought out just below the counters,
// whose foot no double holds exactly, counts as clear: the second, which that takes under the strip, stays,
// since going aside would take a third out of the field's view.
TEST_F(MakingWayTest, BringingOutOneSpotPutsNoneThatItBroughtOutBack) {
    StartBattle(1);
    const FirstView map1 = FirstViewOf(Game(), *Spots().front());
    std::vector<Vec2> onStage{{100, 20}, {400, 410}, {600, 250}};  // the counters' spot first
    std::ranges::sort(onStage, [](Vec2 a, Vec2 b) { return a.x < b.x; });
    int order = 0;
    do {
        std::vector<Vec2> added;
        for (const Vec2 point : onStage) added.push_back(map1.OriginFor(point));
        const std::string map = "in_turn_map1_" + std::to_string(order++);
        Documents::Substitute("Map/" + map, WithSpotsAt(map1.Layout, map1.Entry, added));
        StartQuietBattle(0, [&](gLevelDesc& desc) { desc.MapName = map; });
        const auto counters = std::ranges::find(onStage, Vec2{100, 20}) - onStage.begin();
        const Rect area = SpotNamed("spot_placed" + std::to_string(counters)).GetMovie()->StageBounds();
        EXPECT_TRUE(IsClear(area)) << "listed " << order << ": " << Describe(area);
    } while (std::ranges::next_permutation(onStage, [](Vec2 a, Vec2 b) { return a.x < b.x; }).found);

    StartBattle(2);
    const FirstView first = FirstViewOf(Game(), *Spots().front());
    const Vec2 underTheMinimap{158, -146};
    const Vec2 overTheRaisedMiddle{-122, 175};
    for (const bool bMinimapFirst : {true, false}) {
        const std::vector<Vec2> added = bMinimapFirst ? std::vector{underTheMinimap, overTheRaisedMiddle}
                                                      : std::vector{overTheRaisedMiddle, underTheMinimap};
        const std::string map = bMinimapFirst ? "in_turn_0" : "in_turn_1";
        Documents::Substitute("Map/" + map, WithSpotsAt(first.Layout, first.Entry, added));
        StartQuietBattle(1, [&](gLevelDesc& desc) { desc.MapName = map; });
        for (const char* name : {"spot_placed0", "spot_placed1"}) {
            const Rect area = SpotNamed(name).GetMovie()->StageBounds();
            EXPECT_TRUE(IsClear(area))
                << name << (bMinimapFirst ? "" : ", listed the other way") << ": " << Describe(area);
        }
    }
}

TEST_F(MakingWayTest, AMenuOpenedOverAStartWaveButtonTakesItsClicks) {
    StartBattle(2);
    Game().SetCurMoney(1000);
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

// The button that made way for a menu keeps away from the pointer that used the menu, as long as it rests
// there: a second click on a menu's button, or a sale, once the menu has closed calls no wave early.
TEST_F(MakingWayTest, AStartWaveButtonComesBackOnlyOnceThePointerHasLeftTheMenu) {
    StartBattle(2);
    Game().SetCurMoney(1000);
    Step();
    gTowerSpot& spot = SpotNamed("spot_ground2");
    const Vec2 away = spot.GetMovie()->StageBounds().Centre() + Vec2{0, 150};
    const auto& button = dynamic_cast<const btnStartWaveCls&>(*Driver::FindVisible("ground1"));
    for (const char* choice : {"Swordsman", "sell"}) {
        Click(ClickedOn(spot).GetMovie()->StageBounds().Centre());
        Step(OPENING_STEPS);
        ASSERT_NE(Game().GetContextMenu(), nullptr) << choice;
        const Vec2 used = Driver::PointOn(choice);
        Click(used);
        StepSeconds(1);
        EXPECT_FALSE(button.HitTestBox(used)) << choice;
        Click(used);
        StepSeconds(1);
        EXPECT_FALSE(Game().IsGameStarted()) << choice;
        if (const gTower* tower = spot.GetTower()) {
            ASSERT_TRUE(StepUntil([&] { return tower->GetState() == gTower::STATE_READY; }));
        }
    }
    // Off the screen to the left, it comes back level with its entry.
    Stage::Get().MouseMove(away);
    Step();
    EXPECT_EQ(button.y, button.EntryPosition.y + Game().GetScroll().y);
}

}  // namespace
