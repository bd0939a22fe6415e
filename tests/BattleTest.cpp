/*
 * Runs a real game for a test, which moves it on frame by frame. The ways to start a battle all go
 * through StartQuietBattle, and most hand it a function that alters the level's description.
 * Helpers such as StepUntil, BuildTower, BringIntoView and Click step the game themselves, so
 * battle time passes during them, and whatever was read before may have changed.
 */
#include "BattleTest.h"

#include <algorithm>
#include <stdexcept>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "core/gActorMgr.h"
#include "core/gDataBank.h"
#include "giants/gGiant.h"
#include "platform/Random.h"
#include "platform/display/Stage.h"
#include "platform/host/Window.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"
#include "towers/gTowerSpot.h"
#include "world/EnemySpawning.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"
#include "world/gPathNode.h"

namespace {

void OfferEverything(gLevelDesc& level) {
    level.Spells = {SPELL_WIND, SPELL_METEOR, SPELL_BERSERK};
    for (const char* type : TOWER_TYPES) level.TowerLevels[type] = NUM_TOWER_LEVELS;
}

}  // namespace

BattleTest::BattleTest() {
    // Settings and random numbers are shared by the whole process. Both are reset before the
    // application is made, so that an earlier test cannot influence this one and the random
    // numbers come in the same order each time.
    BuildSettings::Get() = {};
    Random::Seed(1);
    // The folder is declared before the application and so outlives it.
    m_app.emplace(m_folder.Path(), Application::Start::Blank);
    Game().NewGame(0);
}

void BattleTest::TearDown() {
    // Without an actor manager there is no battle to leave.
    if (!Game().GetActorMgr()) return;
    Game().DestroyGame();
    for (const int layer : {LAYER_BG, LAYER_OBJECT, LAYER_FOREGROUND}) {
        // An expectation rather than an assertion, so that one layer with leftovers does not keep
        // the others from being checked.
        EXPECT_EQ(IGame::GetLayer(layer).NumChildren(), 0) << "on layer " << layer;
        EXPECT_EQ(IGame::GetLayer(layer).Rotation(), 0) << "of layer " << layer;
    }
}

void BattleTest::StartBattle(int level) {
    // Level 1 has index 0.
    StartQuietBattle(level - 1);
}

void BattleTest::StartOnMap(const std::string& mapName) {
    StartQuietBattle(0, [&](gLevelDesc& level) {
        level.MapName = mapName;
        level.WaveDescs = {gWaveDesc{}};
        OfferEverything(level);
    });
}

void BattleTest::StartOnMeadow() {
    StartQuietBattle(0, [](gLevelDesc& level) {
        constexpr double NEVER = 1e6;
        // Leaves exactly two waves, however many the level has. The first keeps its groups, and
        // at(0) throws if it has none.
        level.WaveDescs.resize(2);
        level.WaveDescs[0].WaveGroups.at(0).UnitCount = 0;
        // A million seconds, more than eleven days of battle.
        level.WaveDescs[1].Delay = NEVER;
        OfferEverything(level);
    });
}

void BattleTest::StartWaves() {
    Game().GetEnemyMgr()->CallNextWave();
}

void BattleTest::RemoveHero() {
    constexpr double A_DAY = 24 * 60 * 60;
    // Puts his return 86400 seconds off, far beyond what a test steps through. Deleting him only
    // sets a mark, and the step gives the game a frame to act on it.
    Profile().HeroRespawnTime = A_DAY;
    Hero().bDelete = true;
    Step();
}

std::vector<gWaveGroup> BattleTest::StartGiantTrips(int level) {
    const auto isGiant = [](const std::string& type) {
        return gDataBank::GetInstance().GetUnitDesc(type, 0)->IsGiant();
    };
    std::vector<gWaveGroup> trips;
    StartQuietBattle(level - 1, [&](gLevelDesc& desc) {
        for (const gWaveDesc& wave : desc.WaveDescs) {
            for (const gWaveGroup& group : wave.WaveGroups) {
                // A trip is a giant's type together with its whole route. Two groups of one type
                // on the same route make one trip, and the same type on another route makes a
                // second.
                if (!isGiant(group.UnitType) || std::ranges::any_of(trips, [&](const gWaveGroup& trip) {
                        return trip.UnitType == group.UnitType && trip.WaypointNames == group.WaypointNames;
                    }))
                    continue;
                // A copy of the group, so what else it carries, such as riders, comes along. With
                // no offset of its own, the giant has no extra room to wait out in the queue.
                gWaveGroup& trip = trips.emplace_back(group);
                trip.UnitCount = 1;
                trip.StartingOffset = 0;
            }
        }
        // Replaced only after the loops, which read the old waves. The new wave gets a copy, as
        // the trips are still to be returned.
        desc.WaveDescs = {gWaveDesc{.WaveGroups = trips}};
    });
    // The battle has been started by now, but the hero is still in it and no wave has been called.
    if (trips.empty()) return trips;
    RemoveHero();
    EXPECT_TRUE(StepUntil([] { return Game().GetEnemyMgr()->CanCallNextWave(); }));
    StartWaves();
    return trips;
}

void BattleTest::Step(int steps) {
    for (int i = 0; i < steps; ++i) m_app->Frame();
}

bool BattleTest::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
    // With 0 seconds no step is made and the condition is tested once. Otherwise the test after
    // the loop catches a condition that the last step made true.
    for (int i = 0; i < maxSeconds * FPS; ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

gPathNode* BattleTest::Node(std::string_view name) {
    gPathNode* node = Game().GetMap()->FindNodeByName(name);
    if (!node) throw std::runtime_error("The map has no node " + std::string(name));
    return node;
}

gUnit& BattleTest::SpawnEnemyOn(std::string_view type, const std::vector<std::string>& route) {
    std::vector<gPathNode*> nodes;
    // All names are looked up before the enemy is made, so a wrong one throws without leaving a
    // unit behind. An empty route throws at at(0).
    for (const std::string& name : route) nodes.push_back(Node(name));
    const gPathNode& start = *nodes.at(0);
    // A forward link with a body is preferred. Failing that, the enemy stands on the node's first
    // edge, whichever way it leads.
    gPathEdge* edge = start.GetFirstForwardLink([](const gPathEdge& link) { return link.Body != nullptr; });

    gUnit& enemy = SpawnEnemy(EnemyDesc(type), start.Position);
    gDataBank::InitializeAbilityClasses(&enemy, enemy.GetUnitDesc().Abilities);
    enemy.StandOn(edge ? edge : start.GetFirstEdge(), start.Position);
    enemy.FollowRoute(nodes);
    return enemy;
}

std::vector<gUnit*> BattleTest::UnitsOf(Party party) {
    std::vector<gUnit*> units = Game().GetUnitMgr()->GetUnits();
    // Works on a copy, so the manager's own list keeps its units.
    std::erase_if(units, [party](const gUnit* unit) { return unit->GetParty() != party; });
    return units;
}

std::vector<gGiant*> BattleTest::LiveGiants() {
    std::vector<gGiant*> giants;
    for (gUnit* unit : UnitsOf(PARTY_ENEMY))
        if (gGiant* giant = unit->AsGiant(); giant && !giant->IsDeadOrDeleted()) giants.push_back(giant);
    return giants;
}

gTowerSpot& BattleTest::SpotAt(std::string_view nodeName) {
    const gActorMgr& actors = *Game().GetActorMgr();
    for (int i = 0; i < actors.GetNumActors(); ++i) {
        auto* spot = dynamic_cast<gTowerSpot*>(actors.GetActor(i));
        // A spot is known by its position alone, so it has to lie exactly on the node.
        if (spot && spot->GetPosition() == Node(nodeName)->Position) return *spot;
    }
    throw std::runtime_error("There is no tower spot at " + std::string(nodeName));
}

namespace {

// The OpenGL driver is unloaded with a few tables still allocated.
struct DriverLeaksIgnored {
#ifdef __SANITIZE_ADDRESS__
    // While this object lives, the leak checker ignores what its thread allocates. It therefore
    // has to be a named local that lasts until the function returns. In other builds the struct is
    // empty.
    __lsan::ScopedDisabler disabler;
#endif
};

}  // namespace

std::unique_ptr<Window> OpenOffscreenWindow(Vec2 viewSize, double scale) {
    [[maybe_unused]] const DriverLeaksIgnored ignored;
    return Window::OpenOffscreen(viewSize, scale);
}

void SaveShot(Window& window, const std::string& file) {
    [[maybe_unused]] const DriverLeaksIgnored ignored;
    window.SavePng(*IGame::GetInstance(), file);
}

gTower& BattleTest::BuildTower(const std::string& type, std::string_view nodeName) {
    // Added to the gold at hand rather than set, so a test need not have saved up for it.
    Game().SetCurMoney(Game().GetCurMoney() + Profile().GetTowerDesc(type)->Cost[0]);
    gTower& tower = SpotAt(nodeName).Build(type);
    EXPECT_TRUE(StepUntil([&] { return tower.GetState() == gTower::STATE_READY; }));
    return tower;
}

Vec2 BattleTest::BringIntoView(Vec2 worldPoint) {
    // Puts the point in the middle of the screen: with half a width of 400, a point at x 1000
    // needs a scroll of -600. The place on the stage is asked for after the step, not taken to be
    // the middle.
    Game().SetScroll(SCREEN_HWIDTH - worldPoint.x, SCREEN_HHEIGHT - worldPoint.y);
    Step();
    return Game().WorldToGlobalPoint(worldPoint);
}

void BattleTest::OpenMenuOf(const gActor& actor) {
    constexpr int MENU_STEPS = 5;
    StepSeconds(0.3);
    ClickWorld(actor.GetPosition() - Vec2{0, 10});
    Step(MENU_STEPS);
    // A failed assertion returns from this function only; the caller goes on.
    ASSERT_NE(Game().GetContextMenu(), nullptr);
}

void BattleTest::Click(Vec2 stagePoint) {
    constexpr int DOUBLE_CLICK_STEPS = 6;
    Stage::Get().MouseMove(stagePoint);
    // The game gets a frame with the pointer in its new place before the button goes down.
    Step();
    Stage::Get().MouseDown();
    Stage::Get().MouseUp();
    Step(DOUBLE_CLICK_STEPS);
}
