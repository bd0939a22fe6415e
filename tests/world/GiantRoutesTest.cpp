// Every giant that a level sends, along every path it takes there, walked with the real waves.

#include <algorithm>
#include <map>
#include <sstream>

#include "BattleTest.h"
#include "core/gDataBank.h"
#include "engine/vrMovie.h"
#include "giants/gGiant.h"
#include "platform/display/Library.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"
#include "world/gPathEdge.h"
#include "world/gPathNode.h"

namespace {

using GiantRoutesTest = BattleTest;

std::string Describe(const gWaveGroup& group) {
    std::ostringstream text;
    text << group.UnitType << " from " << group.WaypointNames.front() << " to " << group.WaypointNames.back();
    return text.str();
}

// How much higher than the lowest pose of its walk the giant reaches in any of its moves, short of dying.
double ReachAboveWalk(const std::string& sprite) {
    const auto clip = Library::Create<vrMovie>(sprite);
    double walkTop = -LARGEST_REAL, top = LARGEST_REAL;
    std::string move;
    for (int frame = 1; frame <= clip->TotalFrames(); ++frame) {
        for (const FrameLabel& label : clip->Labels())
            if (label.frame == frame) move = label.name;
        if (move == ANIM_DEAD) continue;
        clip->StopAt(frame);
        const double frameTop = clip->LocalBounds().y;
        top = std::min(top, frameTop);
        if (move == ANIM_WALK) walkTop = std::max(walkTop, frameTop);
    }
    return walkTop - top;
}

struct Shortfall {
    double Room = LARGEST_REAL;  // the least room left between the top of the giant and the top of the map
    Vec2 Where;
    bool bWeakPointOut = false;
};

// The view scrolls over the whole map and no further, so a giant is seen whole wherever it stands below the
// map's top edge, and its weak point can be clicked wherever that lies inside the map.
TEST_F(GiantRoutesTest, EveryGiantCanBeSeenWholeOnEveryRoute) {
    constexpr double HURRY = 6;  // the routes are the same at any pace
    for (int level = 1; level <= NUM_LEVELS; ++level) {
        const std::vector<gWaveGroup> trips = StartGiantTrips(level);
        if (trips.empty()) continue;

        const Rect map = Game().GetMap()->GetBounds();
        std::map<const gGiant*, std::size_t> tripOf;
        std::map<std::size_t, Shortfall> worst;
        std::map<std::string, double> reach;
        bool bSpawned = false;
        const bool bDone = StepUntil(
            [&] {
                for (gGiant* giant : LiveGiants()) {
                    bSpawned = true;
                    if (!tripOf.contains(giant)) {
                        if (!reach.contains(giant->GetUnitDesc().Sprite))
                            reach[giant->GetUnitDesc().Sprite] = ReachAboveWalk(giant->GetUnitDesc().Sprite);
                        const auto& route = giant->GetRoute();
                        const auto trip = std::ranges::find_if(trips, [&](const gWaveGroup& group) {
                            return group.UnitType == giant->GetUnitDesc().Name &&
                                   group.WaypointNames.back() == route.back()->Name &&
                                   group.WaypointNames.front() == route.front()->Name &&
                                   group.WaypointNames.size() == route.size();
                        });
                        tripOf[giant] = static_cast<std::size_t>(trip - trips.begin());
                        giant->GetCurUnitDesc().Speed *= HURRY;
                        giant->GetCurUnitDesc().HP = 1'000'000'000;
                    }
                    const DisplayObject& clip = *giant->GetMovie();
                    const Vec2 feet = giant->GetPosition() + Vec2{0, giant->GetGroundY()};
                    // Inside it is behind the scenery, and walking off at its goal it leaves the map.
                    const gPathEdge* edge = giant->GetCurEdge();
                    if (!edge || edge->Room <= ROOM_INSIDE || feet.x < map.x || feet.x > map.Right())
                        continue;
                    const Rect body = clip.BoundsIn(*clip.Parent());
                    Shortfall& shortfall = worst[tripOf[giant]];
                    const double room = body.y - reach[giant->GetUnitDesc().Sprite] - map.y;
                    if (room < shortfall.Room) shortfall = {room, feet, shortfall.bWeakPointOut};
                    const double weakY = giant->GetWorldWeakPoint().y;
                    shortfall.bWeakPointOut |= weakY < map.y || weakY > map.Bottom();
                }
                return bSpawned && LiveGiants().empty();
            },
            600);
        EXPECT_TRUE(bDone) << "level " << level;
        for (std::size_t i = 0; i < trips.size(); ++i) {
            SCOPED_TRACE("level " + std::to_string(level) + ", " + Describe(trips[i]));
            ASSERT_TRUE(worst.contains(i)) << "never seen";
            EXPECT_GE(worst[i].Room, 0)
                << "its top is cut off above " << worst[i].Where.x << "," << worst[i].Where.y;
            EXPECT_FALSE(worst[i].bWeakPointOut);
            std::cerr << "level " << level << " " << Describe(trips[i]) << ": " << worst[i].Room << " at "
                      << worst[i].Where.x << "," << worst[i].Where.y << "\n";
        }
    }
}

}  // namespace
