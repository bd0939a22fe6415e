#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/Application.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "dev/QuietBattle.h"
#include "platform/BuildSettings.h"
#include "platform/TempFolder.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"

class gGiant;
class gTower;
class gTowerSpot;
class Window;
struct gWaveGroup;

// A whole game with a new profile, on throwaway stores. Its battles have no tutorials, unit cards or loadout
// dialog.
class BattleTest : public testing::Test {
protected:
    BattleTest();
    // Leaves the battle, whatever was under way, and checks that nothing of it is left on the screen.
    void TearDown() override;

    static gGame& Game() { return *IGame::Game(); }
    static gGameData& Profile() { return *Game().GetGameData(); }
    static gUnit& Hero() { return *Game().GetHero(); }

    // Levels count from 1. The first wave waits for StartWaves.
    void StartBattle(int level);
    // A layout with every tower and three spells, and no waves but an empty one that nobody calls.
    void StartOnMap(const std::string& mapName);
    // The same on map1, with an empty first wave that can be called and a second that never comes.
    void StartOnMeadow();
    void StartWaves();
    // Takes the hero out of the battle for good.
    void RemoveHero();
    // Starts the level with one giant of each kind on each route that its waves send that kind along, all in
    // one wave that has been called, and without the hero. Returns those trips: none where no giant comes.
    std::vector<gWaveGroup> StartGiantTrips(int level);

    void Step(int steps = 1);
    void StepSeconds(double seconds) { Step(ToInt(seconds * FPS)); }
    // Returns whether the condition came true in time. It is tested before each step.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double maxSeconds = 60);

    // A name that the map lacks is an error.
    static gPathNode* Node(std::string_view name);
    // An enemy with its skills, on the first of these nodes and on its way along the others.
    static gUnit& SpawnEnemyOn(std::string_view type, const std::vector<std::string>& route);
    static std::vector<gUnit*> UnitsOf(Party party);
    // The enemy's giants that are neither dead nor deleted.
    static std::vector<gGiant*> LiveGiants();
    static gTowerSpot& SpotAt(std::string_view nodeName);
    // Gives the gold for it, and steps until it stands.
    gTower& BuildTower(const std::string& type, std::string_view nodeName);

    // Scrolls a point of the world into view, and returns where it is on the stage.
    Vec2 BringIntoView(Vec2 worldPoint);
    // A single click with real mouse events; steps until the battle has acted on it.
    void Click(Vec2 stagePoint);
    void ClickWorld(Vec2 worldPoint) { Click(BringIntoView(worldPoint)); }
    // Clicks a spot or a tower, long enough after any other click not to make a double click of the two, and
    // steps until its menu is open.
    void OpenMenuOf(const gActor& actor);

    TempFolder m_folder;
    std::optional<Application> m_app;
};

// A window that draws the game without showing it, for looking at what the player would see.
std::unique_ptr<Window> OpenOffscreenWindow(Vec2 viewSize, double scale);
void SaveShot(Window& window, const std::string& file);
