/*
 * Works the game with random mouse and key input for a set number of steps, and returns how many
 * of them ran in an unpaused battle. Play takes turns between an action and a wait. Both let their
 * frames pass through Wait, which keeps the step counters, so the limit holds in the middle of an
 * action too. The choices come from dice seeded like the game's own Random but rolled apart from
 * it. A broken game shows as an exception or a crash.
 */
#include "dev/Monkey.h"

#include <random>
#include <stdexcept>

#include "core/Application.h"
#include "core/IGame.h"
#include "core/gActorMgr.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "dev/Driver.h"
#include "engine/vrMovie.h"
#include "platform/Random.h"
#include "platform/TempFolder.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameDigest.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"

namespace {

constexpr Rect VIEW{0, 0, Stage::WIDTH, Stage::HEIGHT};
constexpr int MAX_STEPS_AWAY = 12 * FPS;
// Repeated entries come up more often: "4" has 2 chances in 24. Each one must be a name that
// Driver::KeystrokeNamed knows, or the run ends with its error.
constexpr const char* KEYS[] = {"1",     "2",  "3",    "1",      "2",      "3",     "4", "4",
                                "5",     "5",  "e",    "w",      "a",      "s",     "d", "left",
                                "right", "up", "down", "escape", "escape", "space", "b", "r"};

// Takes what shows a hand cursor as something to click. The pointers own nothing, and are used
// before another frame can remove the objects.
void CollectControls(DisplayObject& object, std::vector<DisplayObject*>& controls) {
    if (!object.visible) return;
    if (object.useHandCursor) controls.push_back(&object);
    if (const Sprite* container = object.AsSprite()) {
        for (const auto& child : container->Children()) CollectControls(*child, controls);
    }
}

class Paws {
public:
    Paws(const Monkey& monkey, Application& app) : m_monkey(monkey), m_app(app), m_dice(monkey.seed) {}

    int Play() {
        // These frames go through the Driver and are not counted in m_steps.
        Driver(m_app).AwaitTables();
        if (m_monkey.level) {
            RollProfile();
            IGame::GetInstance()->SkipToBattle(*m_monkey.level - 1);
        }
        while (m_steps < m_monkey.steps) {
            DoSomething();
            // Waits 0 or 1 steps while the game is paused, and 0 to 39 while it runs.
            Wait(Below(IGame::Game()->IsPaused() ? 2 : 40));
            // Walks all that would be drawn, without the cost of drawing it.
            FrameDigest(Stage::Get());
            if (m_monkey.level && m_stepsAway > MAX_STEPS_AWAY) {
                IGame::GetInstance()->SkipToBattle(*m_monkey.level - 1);
                // Has to be reset here: the next wait may run no frame at all, and the battle
                // would then be started over again.
                m_stepsAway = 0;
            }
        }
        return m_stepsInBattle;
    }

private:
    // The monkey has dice of its own, so that what it does is not what the battle rolls.
    int Below(std::size_t limit) { return static_cast<int>(m_dice() % limit); }

    void RollProfile() {
        // Comes first, since the lines below change the profile of the new game.
        IGame::Game()->NewGame(0);
        gGameData& profile = *IGame::Game()->GetGameData();
        profile.HeroType = std::array{HERO_MELEE, HERO_MAGE, HERO_ARCHER}.at(Below(3));
        // The values in braces are worked out from left to right, so the same seed gives the same
        // levels.
        profile.HeroLevel = {Below(6), Below(6), Below(6)};
        // Ranges from -1 to 4, unlike the other levels, which go from 0 to 5.
        profile.HeroSkillLevel = Below(6) - 1;
        for (auto& tower : profile.TowerLevels) tower.second = Below(6);
        profile.Spells.at(Below(3)) = SPELL_LIGHTNING;
    }

    // Stops at the end of the run even if more steps were asked for, so m_steps never passes the
    // limit.
    void Wait(int steps) {
        for (; steps > 0 && m_steps < m_monkey.steps; --steps, ++m_steps) {
            m_app.Frame();
            RequireDocuments();
            const gGame& game = *IGame::Game();
            // A paused battle still counts as being there, so it does not add to m_stepsAway, but
            // its steps are not counted as battle.
            const bool bFighting = game.GetMap() && !game.IsGameOver();
            m_stepsAway = bFighting ? 0 : m_stepsAway + 1;
            if (bFighting && !game.IsPaused()) ++m_stepsInBattle;
        }
    }

    // A battle that could not be loaded was never played: the monkey would wander on into others, and say
    // that nothing broke.
    static void RequireDocuments() {
        const std::string& notice = IGame::GetInstance()->GetDocumentNotice();
        if (!notice.empty()) throw std::runtime_error(notice);
    }

    Vec2 Anywhere() { return {1.0 * Below(Stage::WIDTH), 1.0 * Below(Stage::HEIGHT)}; }

    // With bOnlyIfReachable, an object counts only if the mouse would hit it or something inside
    // it at its centre, which drops covered ones and those that are not containers. If none is
    // left, the point is anywhere on the stage.
    Vec2 PointOnOneOf(const std::vector<DisplayObject*>& objects, bool bOnlyIfReachable) {
        std::vector<Vec2> points;
        for (DisplayObject* object : objects) {
            const Vec2 point = object->StageBounds().Centre();
            if (!VIEW.Contains(point)) continue;
            const Sprite* container = object->AsSprite();
            if (!bOnlyIfReachable || (container && container->Contains(Stage::Get().MouseTargetAt(point))))
                points.push_back(point);
        }
        return points.empty() ? Anywhere() : points.at(Below(points.size()));
    }

    // Blind clicks would hardly ever build a tower, so most are aimed at something.
    Vec2 Somewhere() {
        const gGame& game = *IGame::Game();
        // Of ten choices, one is blind, four go for controls, three for actors and two for units.
        // With no map or in a pause, all but the blind one go for controls.
        const int choice = Below(10);
        if (choice == 0) return Anywhere();

        std::vector<DisplayObject*> objects;
        if (choice < 5 || !game.GetMap() || game.IsPaused()) {
            // An open tower menu is worth finishing before the buttons that are always there.
            if (Below(4) != 0) CollectControls(IGame::GetLayer(LAYER_FOREGROUND), objects);
            // Searches the whole stage in one case of four, and also when the foreground has no
            // controls.
            if (objects.empty()) CollectControls(Stage::Get(), objects);
            return PointOnOneOf(objects, Below(8) != 0);
        }
        const auto collect = [&objects](gActor& actor) {
            if (actor.GetMovie()) objects.push_back(actor.GetMovie());
            return true;
        };
        if (choice < 8) {
            game.GetActorMgr()->EnumerateActors(collect);
        } else {
            for (gUnit* unit : game.GetUnitMgr()->GetUnits()) collect(*unit);
        }
        return PointOnOneOf(objects, false);
    }

    void Click() {
        Stage::Get().MouseDown();
        Wait(Below(3));
        Stage::Get().MouseUp();
    }

    // Of 200 choices, 130 are clicks, 12 of them double, 16 are drags, 12 only hover, 39 are keys,
    // 2 take the mouse off the stage and 1 takes the focus away. What is pressed in an action is
    // released in it, even if the steps run out meanwhile.
    void DoSomething() {
        Stage& stage = Stage::Get();
        const int choice = Below(200);
        if (choice < 130) {
            stage.MouseMove(Somewhere());
            Wait(Below(3));
            Click();
            if (choice < 12) Click();
        } else if (choice < 146) {
            stage.MouseMove(Somewhere());
            stage.MouseDown();
            // Makes 1 to 4 moves with the button down; the comma keeps each wait inside the loop.
            for (int leg = Below(4); leg >= 0; --leg) stage.MouseMove(Somewhere()), Wait(Below(8));
            stage.MouseUp();
        } else if (choice < 158) {
            stage.MouseMove(Somewhere());
            Wait(Below(30));
        } else if (choice < 197) {
            const Driver::Keystroke stroke = Driver::KeystrokeNamed(KEYS[Below(std::size(KEYS))]);
            stage.KeyDown(stroke.key, stroke.character);
            Wait(Below(16));
            stage.KeyUp(stroke.key, stroke.character);
        } else if (choice < 199) {
            stage.MouseLeave();
        } else {
            stage.FocusLost();
        }
    }

    const Monkey& m_monkey;
    Application& m_app;
    std::mt19937_64 m_dice;
    int m_steps = 0;
    int m_stepsAway = 0;
    int m_stepsInBattle = 0;
};

}  // namespace

// Random is seeded before the application exists, so that rolls made during its start follow the
// seed too. With a level the game starts blank, as Play goes straight to the battle; without one
// it starts with the intro and the monkey finds its own way.
int Monkey::Run() const {
    Random::Seed(seed);
    const TempFolder stores;
    Application app(stores.Path(), level ? Application::Start::Blank : Application::Start::WithIntro);
    return Paws(*this, app).Play();
}
