/*
 * Plays a battle through the driver and sums up how it went. PlayBattle prepares a profile and
 * walks the menus to the level, then FightBattle lets the player act until the game is over or too
 * many frames have passed. Meanwhile a callback runs and times the frames, and after each step the
 * Observer updates kills, climbs and the digest, while AttackTally counts attacks through a global
 * hook. Both callbacks refer to local variables, so small guard objects unhook them when the
 * battle ends, even by an exception.
 */
#include "dev/BattleReport.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "UnitStates/GiantAttackUnit.h"
#include "core/Application.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "dev/Driver.h"
#include "dev/Player.h"
#include "dev/QuietBattle.h"
#include "dev/players/Controls.h"
#include "dev/players/Menus.h"
#include "giants/gGiant.h"
#include "screens/mcWorldMapCls.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"

namespace {

// Compared with all frames, paused ones included, so a battle stuck in a pause ends too.
constexpr int STALLED_AFTER_FRAMES = 45 * 60 * FPS;

// Looks at the field after every step, and touches nothing.
class Observer {
public:
    explicit Observer(BattleReport& report) : m_report(report) {}

    void Watch(const gGame& game) {
        // The digest depends on the order and number of the values mixed in, so an added or moved
        // call changes it for all battles.
        Mix(game.GetCurMoney());
        Mix(game.GetCurHP());
        for (const gUnit* unit : game.GetUnitMgr()->GetUnits()) {
            Mix(unit->GetPosition().x);
            Mix(unit->GetPosition().y);
            // Scenery adds its position to the digest, but has no part in the hit points or the
            // counts.
            if (unit->IsEnvironment()) continue;
            Mix(unit->GetCurUnitDesc().HP);

            // A unit seen for the first time starts as neither dead nor climbing, so one that is
            // already dead at first sight still counts as a kill.
            Seen& before = m_seen[unit];
            const Seen now{unit->IsDead(), unit->IsClimbingGiant()};
            // Counts the change and not the state: a body that lies there for ten steps is one
            // kill, and a unit that climbs, falls and climbs again makes two climbs.
            if (unit->GetParty() == PARTY_ENEMY && now.bDead && !before.bDead) ++m_report.Kills;
            if (unit->GetParty() == PARTY_PLAYER && now.bOnGiant && !before.bOnGiant) ++m_report.Climbs;
            before = now;
        }
    }

private:
    struct Seen {
        bool bDead = false;
        bool bOnGiant = false;
    };

    void Mix(double value) {
        constexpr std::uint64_t ODD_MULTIPLIER = 0x9E3779B97F4A7C15;
        // Works on the exact bits, so the smallest difference in a value shows. The rotation makes
        // the order count, and multiplying by an odd number is reversible modulo 2^64, so no state
        // collapses into another here.
        m_report.Digest =
            std::rotl(m_report.Digest ^ std::bit_cast<std::uint64_t>(value), 23) * ODD_MULTIPLIER;
    }

    BattleReport& m_report;
    std::unordered_map<const gUnit*, Seen> m_seen;
};

// Counts the attacks that the giants begin, for as long as it lives.
class AttackTally {
public:
    explicit AttackTally(BattleReport& report) {
        // The hook is static, so one tally can be active at a time; a second would replace the
        // first and clear the hook when it goes.
        GiantAttackUnit::fnAttackStarted = [&report](const gGiant& giant, const std::string& attack) {
            ++report.Attacks[giant.GetUnitDesc().Name][attack];
        };
    }
    ~AttackTally() { GiantAttackUnit::fnAttackStarted = nullptr; }
    AttackTally(const AttackTally&) = delete;
    AttackTally& operator=(const AttackTally&) = delete;
};

// A level or a layout that cannot be loaded takes its battle with it, and the player is told why.
void RequireBattle(const gGame& game) {
    // A missing level description is the sign that the battle is no longer there.
    if (game.GetLevelDesc()) return;
    const std::string& notice = IGame::GetInstance()->GetDocumentNotice();
    throw std::runtime_error(notice.empty() ? "the battle has gone" : notice);
}

// Forgets the frame callback however the battle ends, since it looks at what lives no longer.
class FrameWatch {
public:
    FrameWatch(Driver& driver, std::function<void(Application&)> watch) : m_driver(driver) {
        m_driver.RunFrameCb = std::move(watch);
    }
    // The callback captures locals of FightBattle by reference and must not outlast them.
    ~FrameWatch() { m_driver.RunFrameCb = nullptr; }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

private:
    Driver& m_driver;
};

double TimedFrame(Application& app) {
    // A steady clock cannot be set back in the middle of a frame.
    const auto start = std::chrono::steady_clock::now();
    app.Frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ToThousandths(double value) {
    return std::round(value * 1000) / 1000;
}

void GrantEarlierWins(gGameData& profile, int level) {
    constexpr int STARS = 2;
    // Level 3, counted from 0, needs three wins. Levels beyond the regular maps need no more than
    // all of those.
    const int wins = std::min(level, mcWorldMapCls::NUM_STANDARD_MAPS);
    profile.CurStage = profile.NextLevel = wins;
    profile.LevelStars.assign(static_cast<std::size_t>(wins), STARS);
    profile.ResetUpgrades(/*bLoggedIn=*/false);
    MarkTutorialsSeen(profile);
}

}  // namespace

std::string BattleReport::ToJson() const {
    std::ostringstream digest;
    // Written as text, because many JSON readers hold numbers as doubles and would lose digits
    // above 2^53.
    digest << std::hex << Digest;
    return nlohmann::ordered_json{{"level", Level},
                                  {"result", Result},
                                  {"stars", Stars},
                                  {"castle_hp", CastleHP},
                                  {"steps", Steps},
                                  {"kills", Kills},
                                  {"climbs", Climbs},
                                  {"step_ms_mean", ToThousandths(StepMsMean)},
                                  {"step_ms_p99", ToThousandths(StepMsP99)},
                                  {"digest", digest.str()},
                                  {"attacks", Attacks}}
        .dump();
}

BattleReport FightBattle(Driver& driver, Player& player, const StepCallback& afterStep) {
    const gGame& game = *IGame::Game();
    // Checked before anything is hooked up, and again after each frame, before the observer looks
    // at the units.
    RequireBattle(game);
    BattleReport report;
    Observer observer(report);
    std::vector<double> stepMs;
    int frames = 0;
    const FrameWatch watch(driver, [&](Application& app) {
        // Asked before the frame runs, since the frame itself may pause or end the game: the one
        // that ends the battle still counts as a step.
        const bool bIsStep = !game.IsPaused() && !game.IsGameOver();
        const double milliseconds = TimedFrame(app);
        ++frames;
        RequireBattle(game);
        if (!bIsStep) return;
        stepMs.push_back(milliseconds);
        observer.Watch(game);
        if (afterStep) afterStep(milliseconds);
    });
    // Declared after the report and so destroyed before it, which keeps the hook from writing to a
    // report that is gone.
    const AttackTally tally(report);
    Controls controls(driver);
    player.BeginBattle(controls);
    // The frame count moves in the callback alone, so this limit works because the calls below run
    // frames. It is tested once a round, and a long round may overshoot it.
    while (!game.IsGameOver() && frames < STALLED_AFTER_FRAMES) {
        controls.CloseDialogs();
        player.Act(controls);
        controls.Pause();
    }

    report.Level = game.GetGameData()->CurLevel + 1;
    report.CastleHP = game.GetCurHP();
    // An unfinished game is stalled whatever the castle has left; a finished one is won if the
    // castle still stands.
    report.Result = !game.IsGameOver() ? "stalled" : report.CastleHP > 0 ? "victory" : "defeat";
    report.Stars = report.Result == "victory" ? gGame::StarsFor(report.CastleHP) : 0;
    report.Steps = static_cast<int>(stepMs.size());
    // Without steps the mean would divide by zero and the percentile would read an empty list.
    if (stepMs.empty()) return report;
    std::ranges::sort(stepMs);
    report.StepMsMean = std::accumulate(stepMs.begin(), stepMs.end(), 0.0) / report.Steps;
    // Needs the sorted list. Of 200 steps it takes index 198, and the index stays below the size
    // for any count above zero.
    report.StepMsP99 = stepMs[stepMs.size() * 99 / 100];
    return report;
}

BattleReport PlayBattle(Application& app, int level, Player& player, const StepCallback& afterStep,
                        const std::string& heroType) {
    Driver driver(app);
    driver.AwaitTables();
    IGame::Game()->NewGame(0);
    // Granted before the menus are used, so that the player has honour to spend and the level is
    // reached with a matching profile.
    GrantEarlierWins(*IGame::Game()->GetGameData(), level);
    IGame::GetInstance()->OpenHeroSelection();

    Menus menus(driver);
    menus.ChooseHero(heroType);
    player.SpendHonor(menus);
    menus.EnterLevel(level);
    return FightBattle(driver, player, afterStep);
}
