/*
 * Measures how fast the game starts, loads, simulates and draws, and how much memory it takes, and
 * returns the figures as JSON. Bench runs its measurements in a fixed order, since some depend on
 * what the process has done before. They set up games of their own with a fixed seed, so that a
 * battle can be repeated: MeasureBattle finds the busiest minute and MeasureDrawing replays the
 * battle to draw it. One offscreen window serves them all.
 */
#include "dev/Bench.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>

#include "UnitStates/UnitStandGuard.h"
#include "core/Application.h"
#include "core/IGame.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "dev/BattleReport.h"
#include "dev/Player.h"
#include "dev/QuietBattle.h"
#include "platform/Random.h"
#include "platform/TempFolder.h"
#include "platform/display/Picture.h"
#include "platform/display/Stage.h"
#include "platform/host/Window.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/EnemySpawning.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"
#include "world/gPathEdge.h"
#include "world/gPathNode.h"

namespace {

constexpr int BENCH_LEVEL = 11;
// Makes the picture 1620 pixels wide whatever the stage's own width.
constexpr double WINDOW_SCALE = 1620.0 / Stage::WIDTH;
constexpr int MINUTE = 60 * FPS;

double MsSinceBoot() {
    timespec now{};
    // Counts from boot, as the kernel does for a process's start time, so MsSinceLaunch can
    // subtract the two.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// From the kernel's record, so that loading the libraries counts too.
double MsSinceLaunch() {
    constexpr int START_TIME_FIELD = 22;
    std::ifstream stat("/proc/self/stat");
    std::string field;
    // Each read overwrites the last, which leaves the 22nd field, the start time.
    for (int i = 0; i < START_TIME_FIELD; ++i) stat >> field;
    // The kernel gives the start in clock ticks: at 100 ticks a second, 12345 of them are 123450
    // ms.
    return MsSinceBoot() - ParseNumber(field).value() * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

template <class Work>
double MsTaken(const Work& work) {
    const double start = MsSinceBoot();
    work();
    return MsSinceBoot() - start;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports kilobytes. This is the highest value so far and never falls, so a later figure
    // includes all earlier work.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double Mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Takes a copy, as it sorts, and leaves the caller's order alone. Of 5 values the 50th percentile
// is index 2, the median; an empty list throws.
double Percentile(std::vector<double> values, std::size_t percent) {
    std::ranges::sort(values);
    return values.at(values.size() * percent / 100);
}

// A new game on throwaway saves, always with the same dice.
struct FreshGame {
    explicit FreshGame(Application::Start start = Application::Start::Blank) : app(stores.Path(), start) {
        // Seeded after the application is built, so whatever it rolled while starting does not
        // matter.
        Random::Seed(1);
    }

    // Must stay above the application, which is given its path: members are built in this order
    // and destroyed in reverse, so the folder outlasts the game.
    TempFolder stores;
    Application app;
};

BattleReport PlayAsExpert(Application& app, int level, const std::function<void()>& afterStep) {
    return PlayBattle(app, level, *Player::Create("expert"), [&afterStep](double) { afterStep(); });
}

// Half the units march along the level's routes and half stand guard on them. None can die, so the crowd
// keeps its size.
void GatherCrowd(int size) {
    const gGame& game = *IGame::Game();
    std::vector<std::vector<gPathNode*>> routes;
    for (const gWaveDesc& wave : game.GetLevelDesc()->WaveDescs) {
        routes.push_back(game.GetMap()->NamesToNodes(wave.WaveGroups.at(0).WaypointNames));
    }
    const auto immortal = [](const char* name) {
        const auto desc = gDataBank::GetInstance().GetUnitDesc(name, 0)->NewCopy();
        desc->HP = 1'000'000;
        return desc;
    };
    const auto below = [](std::size_t limit) {
        // Gives an index below the limit as long as Next stays below 1.
        return static_cast<std::size_t>(Random::Next() * static_cast<double>(limit));
    };

    // The count goes up in the body, once a place is accepted; a rejected pick just tries again.
    for (int placed = 0; placed < size;) {
        const auto& route = routes[below(routes.size())];
        // Leaves out the last two nodes, so there is a next node and at least one more after it to
        // march to. A route of 5 nodes gives a start from 0 to 2, and a route needs at least 3.
        const auto from = route.begin() + static_cast<std::ptrdiff_t>(below(route.size() - 2));
        const auto edge = std::ranges::find((*from)->Edges, from[1], &gPathEdge::Node2);
        // The next waypoint must be joined to this one by an edge for walking, or units could
        // stand where they cannot go.
        if (edge == (*from)->Edges.end() || (*edge)->Type != EDGE_WALK) continue;

        const Vec2 point = (*from)->Position + (from[1]->Position - (*from)->Position) * Random::Next();
        // The first unit is a marcher and the second a guard, so an even size splits into equal
        // halves.
        const bool bGuard = ++placed % 2 == 0;
        gUnit& unit = game.GetUnitMgr()->Spawn(immortal(bGuard ? "Swordsman" : "Barbarian"), point,
                                               bGuard ? PARTY_PLAYER : PARTY_ENEMY);
        unit.StandOn(*edge, point);
        if (bGuard) {
            auto& guard = unit.GetRootState().GetState<UnitStandGuard>();
            guard.SetPosition(point, *edge);
            unit.GetRootState().SetChild(&guard);
        } else {
            // Starts at the far end of the edge on which the unit already stands.
            unit.FollowRoute({from + 1, route.end()});
        }
    }
}

double CrowdStepMs(int size) {
    constexpr int STEPS = 10 * FPS;
    std::vector<double> runs;
    while (runs.size() < 5) {
        // A new game in each run resets the seed, so the five runs repeat the same crowd.
        FreshGame game;
        StartQuietBattle(BENCH_LEVEL);
        GatherCrowd(size);
        // Times just the frames, not the loading or the placing, and divides by their number to
        // get one step.
        runs.push_back(MsTaken([&] {
                           for (int i = 0; i < STEPS; ++i) game.app.Frame();
                       }) /
                       STEPS);
    }
    // The median, so one or two disturbed runs out of five do not move the result.
    return Percentile(runs, 50);
}

class Bench {
public:
    std::string Run() {
        // Must come first: it counts from the launch of the process, so anything done earlier
        // would be added to it.
        MeasureStartUp();
        // Comes before the heavier work, because the peak that it reads cannot go down again.
        MeasureMemory();
        MeasureLevelLoads();
        MeasureDrawing(MeasureBattle());
        // Eight times the units: a figure of 8 means that the cost grows in step with the crowd,
        // and more means that it grows faster.
        Note("scaling", CrowdStepMs(800) / CrowdStepMs(100));
        Note("peak_rss_mb", PeakMegabytes());
        return m_figures.dump();
    }

private:
    void Note(const char* name, double value) { m_figures[name] = std::round(value * 100) / 100; }

    void MeasureStartUp() {
        FreshGame game(Application::Start::WithIntro);
        game.app.Frame();
        m_window->DrawAndWait(Stage::Get());
        Note("startup_ms", MsSinceLaunch());
    }

    // The same five levels four times over, drawn once a second.
    void MeasureMemory() {
        FreshGame game;
        for (int round = 1; round <= 4; ++round) {
            for (const int level : {0, 3, 6, 9, BENCH_LEVEL}) {
                int step = 0;
                // The same seed for each battle lets the rounds repeat themselves, so growth from
                // the first to the fourth is not due to different play.
                Random::Seed(1);
                PlayAsExpert(game.app, level, [&] {
                    if (step++ % FPS == 0) m_window->DrawAndWait(Stage::Get());
                });
                // Clears the level away before the next one starts, so the figures do not simply
                // add up open battles.
                IGame::GetInstance()->ClearStage();
            }
            if (round == 1) Note("rss_mb_after_5", PeakMegabytes());
        }
        Note("rss_mb_after_20", PeakMegabytes());
    }

    // The slowest level, up to its first drawn frame, with nothing of it in the texture cache.
    void MeasureLevelLoads() {
        FreshGame game;
        double slowest = 0;
        for (int level = 0; level < NUM_LEVELS; ++level) {
            // Outside the timing. Without it, textures shared with earlier levels would make later
            // ones look quicker.
            m_window->ForgetTextures();
            slowest = std::max(slowest, MsTaken([&] {
                                   StartQuietBattle(level);
                                   game.app.Frame();
                                   m_window->DrawAndWait(Stage::Get());
                               }));
        }
        Note("level_load_ms", slowest);
    }

    // Returns the first step of the minute with the most units on the field.
    int MeasureBattle() {
        FreshGame game;
        // Running totals with a leading 0, so the sum over any stretch is one subtraction: 3, 5
        // and 4 units give 0, 3, 8, 12, and the last two steps hold 12 - 3 = 9.
        std::vector<std::size_t> unitsSoFar{0};
        BattleReport report;
        const double ms = MsTaken([&] {
            report = PlayAsExpert(game.app, BENCH_LEVEL, [&] {
                unitsSoFar.push_back(unitsSoFar.back() + IGame::Game()->GetUnitMgr()->GetUnits().size());
            });
        });
        // Battle time over real time: 600 seconds fought in 6 give 100. The real time also covers
        // the menus and the loading.
        Note("realtime_factor", report.Steps * SEC_PER_FRAME * 1000 / ms);
        Note("step_ms_p99", report.StepMsP99);

        const auto unitsInMinute = [&](std::size_t start) {
            return unitsSoFar[start + MINUTE] - unitsSoFar[start];
        };
        std::size_t busiest = 0;
        // Looks at whole minutes alone. A battle shorter than that never enters the loop and
        // yields step 0.
        for (std::size_t start = 0; start + MINUTE < unitsSoFar.size(); ++start) {
            // On a tie the earlier minute stays.
            if (unitsInMinute(start) > unitsInMinute(busiest)) busiest = start;
        }
        return static_cast<int>(busiest);
    }

    // Plays the same battle again. Each frame of its busiest minute is drawn, and afterwards each one's
    // background alone.
    void MeasureDrawing(int firstStep) {
        FreshGame game;
        std::vector<double> frames, floors;
        std::deque<Picture> backgrounds;
        int step = 0;
        PlayAsExpert(game.app, BENCH_LEVEL, [&] {
            // Counts from the first step of the chosen minute, negative before it. This matches
            // MeasureBattle's numbering because both play from the same seed and count steps from
            // 0.
            const int sinceFirst = step++ - firstStep;
            // Until then a frame now and again, so that the pictures which a player would have seen are
            // there.
            if (sinceFirst < 0 && step % 10 == 0) m_window->DrawAndWait(Stage::Get());
            if (sinceFirst < 0 || sinceFirst >= MINUTE) return;

            const DisplayObject& shown = IGame::GetLayer(LAYER_BG).Child("bg");
            // Keeps the picture's name and its place on the stage, so that it can be drawn once
            // the battle has moved on. A deque grows at its end without moving the pictures
            // already in it.
            backgrounds.emplace_back(shown.ClassName()).SetMatrix(shown.GetStageMatrix());
            frames.push_back(MsTaken([&] { m_window->DrawAndWait(Stage::Get()); }));
        });
        // One untimed draw first, so that the change from full stage to bare background does not
        // burden the first timing.
        m_window->DrawAndWait(backgrounds.front());
        for (const Picture& background : backgrounds)
            floors.push_back(MsTaken([&] { m_window->DrawAndWait(background); }));

        Note("frame_ms_mean", Mean(frames));
        Note("frame_ms_p99", Percentile(frames, 99));
        // How many times the cost of its background a whole frame takes; near 1, the units and the
        // rest cost next to nothing.
        Note("frame_over_floor", Mean(frames) / Mean(floors));
    }

    // Opened as the Bench is built, before the first measurement, so its cost is part of the
    // start-up time.
    std::unique_ptr<Window> m_window = Window::OpenOffscreen({Stage::WIDTH, Stage::HEIGHT}, WINDOW_SCALE);
    nlohmann::ordered_json m_figures;
};

}  // namespace

std::string RunBench() {
    return Bench().Run();
}
