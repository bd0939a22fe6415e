/*
 * Writes a small map as XML text, puts it in the place of a map document and starts a battle on
 * it. StartField has to come before the helpers that place or look up units, because they work on
 * the running battle. Dummy puts a unit on the edge that RoadAt finds, and Walker sends such a
 * unit on to the goal. The first wave stays uncalled until BeginEndlessBattle.
 */
#include "FieldTest.h"

#include "core/AchievementMgr.h"
#include "platform/Documents.h"
#include "world/EnemySpawning.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"
#include "world/gPathMgr.h"

namespace {

// The texts go into the attributes as they are, so they must hold no apostrophe, ampersand or
// angle bracket.
std::string Param(const std::string& name, const std::string& value = {}) {
    return "<customParam name='" + name + "' value='" + value + "'/>";
}

std::string Thing(const std::string& name, const std::string& kind, int x, int y,
                  const std::string& params = {}) {
    return "<Element name='" + name + "' fileName='" + kind + "' x='" + std::to_string(x) + "' y='" +
           std::to_string(y) + "'>" + params + "</Element>";
}

std::string Link(const std::string& from, const std::string& to, const std::string& type = "walk",
                 int room = 0) {
    return "<Element class='tzLinkElement' elem1='" + from + "' elem2='" + to + "'>" + Param("type", type) +
           Param("room", std::to_string(room)) + "</Element>";
}

// Three ways in, by entry, top and mouth, all meet at b and go on to the goal. The cliff comes
// down to b by a climb from y 0 to 200, and the pond is a side branch off d. The node spot has the
// same position as the tower spot site, which is what lets SpotAt find the tower spot by that
// node's name.
std::string Layout() {
    const auto node = [](const char* name, int x, int y, const char* role = nullptr) {
        // A role is a parameter with a name and an empty value.
        return Thing(name, "path_node", x, y, role ? Param(role) : "");
    };
    return Thing("bg", "map1", 0, 0) + Thing("hero", "hero_start_icon", 200, 200) +
           Thing("site", "tower_spot", 0, 200) +
           // The road.
           node("entry", -620, 200, "head") + node("a", -400, 200) + node("b", -200, 200) +
           node("spot", 0, 200) + node("c", 200, 200) + node("d", 400, 200) + node("goal", 620, 200, "goal") +
           Link("entry", "a") + Link("a", "b") + Link("b", "spot") + Link("spot", "c") + Link("c", "d") +
           Link("d", "goal") +
           // The cliff.
           node("top", -620, 0, "head") + node("ledge", -400, 0) + node("brink", -200, 0) +
           Link("top", "ledge") + Link("ledge", "brink") + Link("brink", "b", "climb") +
           // The cave and the pond.
           node("mouth", -620, 300, "head") + node("hall", -500, 300) + node("vault", -400, 300) +
           node("exit", -300, 300) + node("pond", 420, 300) + Link("mouth", "hall") +
           Link("hall", "vault", "walk", ROOM_INSIDE) + Link("vault", "exit", "walk", ROOM_INSIDE - 1) +
           Link("exit", "b") + Link("d", "pond", "walk", ROOM_WATER);
}

}  // namespace

void FieldTest::StartField(const std::string& extras, const std::string& waveType) {
    // Has to be in place before the battle starts, since the level below names this map. The
    // extras follow the layout inside the same root, so their links can name its nodes.
    Documents::Substitute("Map/field", "<Level>" + Layout() + extras + "</Level>");
    StartQuietBattle(0, [&](gLevelDesc& level) {
        gWaveGroup group;
        // The group needs a type even when it has no units. Without a wave type it is an empty
        // group of imps; with one, it is a single unit of that type.
        group.UnitType = waveType.empty() ? "Imp" : waveType;
        group.UnitCount = waveType.empty() ? 0 : 1;
        group.WaypointNames = {"mouth", "goal"};
        constexpr double NEVER = 1e6;
        level.MapName = "field";
        // Both waves hold the same group, but the second is a million seconds away, so there is
        // still a wave to come for as long as a test runs.
        level.WaveDescs = {gWaveDesc{0, {group}}, gWaveDesc{NEVER, {group}}};
        for (const char* type : TOWER_TYPES) level.TowerLevels[type] = NUM_TOWER_LEVELS;
    });
}

void FieldTest::StartFieldWithoutHero(const std::string& extras, const std::string& waveType) {
    StartField(extras, waveType);
    RemoveHero();
}

void FieldTest::StartWithHero(const std::string& extras) {
    StartField(extras);
    BeginEndlessBattle();
    // His start is at x 200. He counts as arrived when he is left of 210 and also stands still, so
    // passing that mark on the move is not enough.
    ASSERT_TRUE(StepUntil([] { return X(Hero()) < 210 && Hero().GetVelocity().IsZero(); }));
    Step(3);
}

void FieldTest::BeginEndlessBattle() {
    // The call has to wait until the enemy manager accepts one, and the battle counts as started
    // only some steps after it, hence the two waits.
    ASSERT_TRUE(StepUntil([] { return Game().GetEnemyMgr()->CanCallNextWave(); }));
    StartWaves();
    ASSERT_TRUE(StepUntil([] { return Game().IsGameStarted(); }));
}

gUnit& FieldTest::Walker(std::string_view type, double x) {
    gUnit& unit = Dummy(type, x);
    unit.FollowRoute({Node("goal")});
    return unit;
}

gUnit& FieldTest::Dummy(std::string_view type, double x, Party party) {
    gUnit& unit = Game().GetUnitMgr()->Spawn(EnemyDesc(type), {x, ROAD_Y}, party);
    // Given an edge but no route, unlike a Walker.
    unit.StandOn(RoadAt(x), {x, ROAD_Y});
    return unit;
}

gPathEdge* FieldTest::RoadAt(double x) {
    return Game().GetPathMgr()->FindClosestEdge(x, ROAD_Y, [](const gPathEdge& edge) {
        // Both ends have to be at the road's height. This rules out the climb and the links to the
        // cave and the pond, which touch the road at one end only and would be just as close at
        // the node they share with it.
        return edge.Body && edge.Node1->Position.y == ROAD_Y && edge.Node2->Position.y == ROAD_Y;
    });
}

int FieldTest::Deeds(const std::string& achievement) {
    return Game().GetAchievementMgr()->GetCount(achievement);
}

std::vector<gUnit*> FieldTest::UnitsNamed(std::string_view type) {
    std::vector<gUnit*> units = Game().GetUnitMgr()->GetUnits();
    std::erase_if(
        units, [&](const gUnit* unit) { return unit->IsEnvironment() || unit->GetUnitDesc().Name != type; });
    return units;
}
