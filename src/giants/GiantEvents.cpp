/*
 * Carries out the moves of giants that reach beyond their own clip: sowing seeds, blowing soldiers
 * away, releasing a crew. Each reads a marker or point of the visible clip, turns it into world
 * coordinates, and then spawns units or sends them messages. A move that needs the giant's path
 * edge does nothing without one. The last functions are lookups, from a point to a waypoint and
 * from a display object to the limb or giant that holds it.
 */
#include "giants/GiantEvents.h"

#include <algorithm>

#include "core/Emitters.h"
#include "core/gActorMgr.h"
#include "engine/SoundMgr.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "giants/gWeeantSeed.h"
#include "platform/Random.h"
#include "platform/display/Library.h"
#include "units/gUnitMgr.h"
#include "world/gMap.h"
#include "world/gPathNode.h"

namespace {

constexpr int SEEDS_PER_SOW = 3;
constexpr double SOW_SHAKE_OFF_CHANCE = 0.5;

constexpr double BLOW_SPEED = 6;
constexpr double BLOW_DAMPING = 0.96;
constexpr double BLOW_CHANCE = 0.6;
constexpr Vec2 RAISED_TRUNK{-117, -68};

constexpr int HORSE_CREW = 10;
constexpr Vec2 HORSE_HATCH{-8, -6};
constexpr Vec2 HORSE_CREW_SPREAD{28, 8};

constexpr double DRAGON_ATTACK_CHANCE = 0.1;

// The spread is half the size of the box on each axis, so callers that have a full width pass half
// of it.
Vec2 RandomPointAround(Vec2 centre, Vec2 spread) {
    return centre + Vec2{kMath::RandomRange(-spread.x, spread.x), kMath::RandomRange(-spread.y, spread.y)};
}

// The whole box must lie within the bounds; touching the border is allowed.
bool IsOnMap(const Rect& box) {
    const Rect& map = IGame::Game()->GetMap()->GetBounds();
    return box.x >= map.x && box.Right() <= map.Right() && box.y >= map.y && box.Bottom() <= map.Bottom();
}

// Something off every edge, like a giant that walks off the map, is in no room, and shares none.
bool ShareOutdoorsOrIndoors(const gPathEdge* edge, const gPathEdge* other) {
    return edge && other && (edge->Room <= ROOM_INSIDE) == (other->Room <= ROOM_INSIDE);
}

bool CanBeBlown(const gUnit& unit, const gGiant& mammoth) {
    // Off every edge, either side fails the test, so a mammoth that has left its path blows nobody
    // away.
    return unit.GetParty() == PARTY_PLAYER && unit.GetCurEdge() && !unit.IsRangedGarrison() &&
           ShareOutdoorsOrIndoors(unit.GetCurMapEdge(), mammoth.GetCurEdge());
}

template <class T>
Clip* FindClipOwnedBy(DisplayObject& object) {
    // Starts with the object itself and climbs. Clips with no owner, or with an owner of another
    // type, are passed over, so a search for the giant goes on past a limb's clip.
    for (DisplayObject* holder = &object; holder; holder = holder->Parent()) {
        auto* clip = dynamic_cast<Clip*>(holder);
        if (clip && clip->OwnerAs<T>()) return clip;
    }
    return nullptr;
}

}  // namespace

void gUtil::Treant_SpawnWeeant(gGiant& treant) {
    const DisplayObject& marker = treant.GetMovie()->Child("sowArea");
    const Rect area = Rect::Around(treant.GetWorldMatrix(marker).Origin(), marker.Width(), marker.Height());
    // The edge is needed for the seeds' room below. Leaving here skips the whole move, the shaking
    // and the leaves included.
    if (!treant.GetCurEdge() || !IsOnMap(area)) return;

    for (int i = 0; i < SEEDS_PER_SOW; ++i) {
        auto clip = Library::Create<vrMovie>("mcWeeantSeed");
        // Slightly more than the treant's own depth, so that the two never tie in the sort.
        clip->Depth = treant.GetMovie()->Depth + 0.1;
        const Vec2 start = RandomPointAround(area.Centre(), {area.width / 2, area.height / 2});
        IGame::Game()->GetActorMgr()->Spawn<gWeeantSeed>().InitWeeantSeed(
            std::move(clip), start.x, start.y, treant.GetRoute(), treant.GetCurEdge()->Room);
    }

    for (gUnit* climber : treant.GetLimbByName("Torso")->GetClimbers()) {
        // Drawn anew for each climber, so the number that falls varies.
        if (Random::Next() <= SOW_SHAKE_OFF_CHANCE) climber->SendMessage(MSG_FALL);
    }
    if (treant.IsOnOpenGround()) StartEmitter("TreantSowLeaves", area.Centre(), EMIT_DOWN, LAYER_FOREGROUND);
}

void gUtil::Blow(gGiant& mammoth) {
    constexpr std::string_view AREA = "attackarea_blow";
    const Matrix areaToWorld = mammoth.GetWorldMatrix(mammoth.GetMovie()->Child(AREA));
    // The marker's x axis in the world, with its scale taken out. For a mirrored marker with a =
    // -2 and b = 0 it is (-1, 0), and the throw is (-6, 0).
    const Vec2 direction = Vec2{areaToWorld.a, areaToWorld.b}.Normalized();

    IGame::Game()->GetUnitMgr()->QueryAABB(mammoth.GetAreaBox(AREA), [&](gUnit& unit) {
        // Chance is drawn only for units that can be blown at all.
        if (CanBeBlown(unit, mammoth) && Random::Next() <= BLOW_CHANCE) {
            unit.SendMessage(MSG_THROWUNIT, ThrowForce{direction * BLOW_SPEED, BLOW_DAMPING});
        }
    });

    if (mammoth.IsOnOpenGround()) {
        const Vec2 trunk = mammoth.GetWorldMatrix(*mammoth.GetMovie()).Apply(RAISED_TRUNK);
        StartEmitter("SteamBurst", trunk, 0)->Direction = direction;
    }
    SoundMgr::GetInstance().PlayOnce("mammoth_spray");
}

void gUtil::SpawnTrojanHorseUnits(gGiant& horse) {
    gPathEdge* edge = horse.GetCurEdge();
    if (!edge) return;

    const Vec2 hatch = horse.GetWorldMatrix(horse.GetMovie()->Child("torso")).Apply(HORSE_HATCH);
    const auto desc = gDataBank::GetInstance().GetUnitDesc("Barbarian", 0);
    // The sign is opposite to that of the perpendicular axis's y, so the lanes spread to one
    // chosen side of the edge.
    const double side = edge->PerpendicularAxis.y < 0 ? GROUND_WIDTH : -GROUND_WIDTH;
    for (int i = 0; i < HORSE_CREW; ++i) {
        const Vec2 start = RandomPointAround(hatch, HORSE_CREW_SPREAD);
        // A draw of 0.5 gives 0.1 plus half of `side`. The same lane sets the offset and the depth
        // below, which keeps the drawing order in step with where the unit stands.
        const double lane = 0.1 + Random::Next() * side;
        gUnit& unit = IGame::Game()->GetUnitMgr()->Spawn(desc, start, PARTY_ENEMY);
        unit._offset = lane;
        unit.SetStateFlags(UNITSTATE_LOCKDEPTH);
        unit.GetMovie()->Depth = horse.GetMovie()->Depth + lane;
        unit.AttachToPathEdge(edge, start.x, start.y - unit.GetGroundY());
        unit.FollowRoute(horse.GetRoute(), FindRouteStart(horse.GetRoute(), *edge, start));
        // Sent last, when the unit already has the edge and route on which it will go on.
        unit.SendMessage(MSG_FALL);
    }
}

bool gUtil::Dragon_AttackStartingCb(gGiant& /*dragon*/, const gGiantAttackDesc& /*attack*/) {
    return Random::Next() < DRAGON_ATTACK_CHANCE;
}

int gUtil::FindRouteStart(const std::vector<gPathNode*>& route, const gPathEdge& edge, Vec2 point) {
    const auto passed = std::ranges::find(route, edge.GetClosestNode(point.x, point.y));
    // With five nodes and the nearer end at index 2, the result is 3. At index 4 it would be 5 and
    // is held to 4. An end that is not on the route gives 6, which is also held to 4. The route
    // must not be empty, as that would give -1.
    return std::min(static_cast<int>(passed - route.begin()) + 1, static_cast<int>(route.size()) - 1);
}

Clip* gUtil::GetParentLimbMovie(DisplayObject& object) {
    return FindClipOwnedBy<gLimb>(object);
}

gGiant* gUtil::GetGiantOwner(DisplayObject& object) {
    const Clip* clip = FindClipOwnedBy<gGiant>(object);
    return clip ? clip->OwnerAs<gGiant>() : nullptr;
}
