// Every giant that a level sends through an interior, walked with the real waves and drawn as the player sees
// it: whatever is inside stays behind the scenery, except where a doorway or a window opens on it.

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "BattleTest.h"
#include "core/gDataBank.h"
#include "engine/vrMovie.h"
#include "giants/gGiant.h"
#include "platform/TempFolder.h"
#include "platform/host/Window.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"
#include "world/gPathEdge.h"
#include "world/gPathNode.h"

namespace {

using InsideGiantsTest = BattleTest;

constexpr double VIEW = 400;       // in world pixels: wide enough for the largest giant
constexpr double STRIDE = 1;       // world pixels a pixel of the check
constexpr double DOOR_REACH = 80;  // of a doorway's middle, where whoever goes through it is seen

// Draws the giant white and everything in the background layer that may stand in front of it black, over the
// top-left corner `corner` of the world; returns the world points of the giant that remain white.
std::vector<Vec2> VisiblePoints(Window& window, gGiant& giant, Vec2 corner) {
    // A folder of its own, since the suite may run more than once at a time on one machine.
    const TempFolder folder;
    const std::string keep = (folder.Path() / "inside-giant.png").string();
    Sprite& background = IGame::GetLayer(LAYER_BG);
    struct Saved {
        DisplayObject* object;
        ColorTransform color;
        bool bVisible;
    };
    std::vector<Saved> saved;
    const auto save = [&](DisplayObject& object) {
        saved.push_back({&object, object.colorTransform, object.visible});
    };
    for (int layer : {LAYER_OBJECT, LAYER_FOREGROUND, LAYER_GUI}) {
        save(IGame::GetLayer(layer));
        IGame::GetLayer(layer).visible = false;
    }
    for (int i = 0; i < background.NumChildren(); ++i) {
        DisplayObject& child = background.ChildAt(i);
        save(child);
        if (&child == giant.GetMovie()) {
            child.colorTransform = {0, 0, 0, 255, 255, 255};
        } else if (child.name == "bg") {
            child.visible = false;
        } else {
            child.colorTransform = {0, 0, 0, 0, 0, 0};
        }
    }
    // Units are in the background layer only when they are inside, where they are as hidden as the giant.
    for (gUnit* unit : IGame::Game()->GetUnitMgr()->GetUnits())
        if (unit != &giant && unit->GetMovie()->Parent() == &background) unit->GetMovie()->visible = false;

    IGame::GetInstance()->SetScroll(-corner.x, -corner.y);
    SaveShot(window, keep);
    for (const Saved& was : saved) {
        was.object->colorTransform = was.color;
        was.object->visible = was.bVisible;
    }
    for (gUnit* unit : IGame::Game()->GetUnitMgr()->GetUnits()) unit->GetMovie()->visible = true;

    std::vector<Vec2> points;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(IMG_Load(keep.c_str()),
                                                                        SDL_FreeSurface);
    if (!shot) return points;
    const auto* pixels = static_cast<const std::uint8_t*>(shot->pixels);
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            const std::uint8_t* pixel = pixels + y * shot->pitch + x * shot->format->BytesPerPixel;
            if (pixel[0] > 128 && pixel[1] > 128 && pixel[2] > 128)
                points.push_back(corner + Vec2{x * 1.0, y * 1.0});
        }
    return points;
}

// Where a link goes inside: whoever goes in or out is seen in the doorway.
std::vector<Vec2> Doorways(const gMap& map) {
    std::vector<Vec2> doorways;
    map.EnumerateNodes([&](gPathNode& node) {
        bool bInside = false, bOutside = false;
        for (const gPathEdge* edge : node.Edges) (edge->Room <= ROOM_INSIDE ? bInside : bOutside) = true;
        if (bInside && bOutside) doorways.push_back(node.Position);
        return true;
    });
    return doorways;
}

// Openings of the scenery away from the doorways, which show what passes behind them: the portal beside the
// pyramid's ramp, the sky above the snowy ramp, where the flying castle rises behind the ridge, and the
// windows of the statue's terrace on the passage behind them.
struct Opening {
    std::string_view Map;
    Rect Area;
};
constexpr Opening OPENINGS[] = {
    {"pyramid", {118, -4, 52, 66}},    {"snowy_rocks", {-500, -220, 500, 320}},
    {"monument", {-324, 276, 24, 40}}, {"monument", {-172, 276, 24, 40}},
    {"monument", {-8, 276, 24, 40}},   {"monument", {168, 276, 24, 40}},
    {"monument", {344, 276, 24, 40}},
};

TEST_F(InsideGiantsTest, NothingInsideShowsThroughTheScenery) {
    constexpr double HURRY = 6;
    constexpr int EVERY = 8;  // steps between two looks
    const auto window = OpenOffscreenWindow({VIEW, VIEW}, 1 / STRIDE);
    for (int level = 1; level <= NUM_LEVELS; ++level) {
        const std::vector<gWaveGroup> trips = StartGiantTrips(level);
        if (trips.empty()) continue;

        const gMap& map = *Game().GetMap();
        const Rect bounds = map.GetBounds();
        const std::vector<Vec2> doorways = Doorways(map);
        const auto bSeenThrough = [&](Vec2 point) {
            return !bounds.Contains(point) || std::ranges::any_of(doorways, [&](Vec2 door) {
                return (point - door).Length() <= DOOR_REACH;
            }) || std::ranges::any_of(OPENINGS, [&](const Opening& opening) {
                return opening.Map == Game().GetLevelDesc()->MapName && opening.Area.Contains(point);
            });
        };
        std::set<const gGiant*> hurried;
        bool bSpawned = false;
        int step = 0;
        const bool bDone = StepUntil(
            [&] {
                ++step;
                for (gGiant* giant : LiveGiants()) {
                    bSpawned = true;
                    if (hurried.insert(giant).second) {
                        giant->GetCurUnitDesc().Speed *= HURRY;
                        giant->GetCurUnitDesc().HP = 1'000'000'000;
                    }
                    const gPathEdge* edge = giant->GetCurEdge();
                    if (!edge || edge->Room != ROOM_INSIDE || step % EVERY) continue;
                    const Rect body = giant->GetMovie()->BoundsIn(IGame::GetLayer(LAYER_BG));
                    for (Vec2 point :
                         VisiblePoints(*window, *giant, {std::floor(body.x), std::floor(body.y)})) {
                        if (bSeenThrough(point)) continue;
                        ADD_FAILURE() << "level " << level << ": the " << giant->GetUnitDesc().Name << " on "
                                      << edge->Node1->Name << " to " << edge->Node2->Name << " shows at "
                                      << point.x << "," << point.y;
                        break;
                    }
                }
                return bSpawned && LiveGiants().empty();
            },
            600);
        EXPECT_TRUE(bDone) << "level " << level;
    }
}

}  // namespace
