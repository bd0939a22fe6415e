#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Application.h"
#include "core/Constants.h"
#include "dev/BattleReport.h"
#include "dev/Player.h"
#include "platform/BuildSettings.h"
#include "platform/Embedded.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/TempFolder.h"

namespace {

BattleReport Play(const std::string& player, int level, std::uint64_t seed,
                  const BuildSettings& settings = {}) {
    BuildSettings::Get() = settings;
    Random::Seed(seed);
    const TempFolder stores;
    BattleReport report;
    {
        Application app(stores.Path(), Application::Start::Blank);
        report = PlayBattle(app, level - 1, *Player::Create(player));
    }
    BuildSettings::Get() = {};
    return report;
}

class IdleBattleTest : public testing::TestWithParam<int> {};

TEST_P(IdleBattleTest, EndsInDefeat) {
    EXPECT_EQ(Play("idle", GetParam(), 1).Result, "defeat");
}

INSTANTIATE_TEST_SUITE_P(Level, IdleBattleTest, testing::Range(1, NUM_LEVELS + 1),
                         testing::PrintToStringParamName());

TEST(PlayersTest, TheNoviceAndTheExpertWinTheFirstLevel) {
    for (const char* player : {"novice", "expert"}) {
        const BattleReport report = Play(player, 1, 1);
        EXPECT_EQ(report.Result, "victory") << player;
        EXPECT_GT(report.Climbs, 0) << player;
    }
}

// The golem of the first level meets the hero at its feet and at its head.
TEST(PlayersTest, TheReportCountsTheAttacksThatEachGiantBegins) {
    const BattleReport report = Play("expert", 1, 1);
    ASSERT_EQ(report.Attacks.size(), 1U);
    const auto& golem = report.Attacks.at("Golem");
    EXPECT_GT(golem.at("stomp"), 0);
    EXPECT_GT(golem.at("headSmack"), 0);
    EXPECT_EQ(nlohmann::json::parse(report.ToJson()).at("attacks"), nlohmann::json(report.Attacks));
}

TEST(DeterminismTest, TheSeedAloneDecidesABattle) {
    const std::uint64_t digest = Play("idle", 4, 7).Digest;
    EXPECT_NE(Play("idle", 4, 8).Digest, digest);
    EXPECT_EQ(Play("idle", 4, 7).Digest, digest);
}

// A designer who tries a level in a local build must see what players will see. The first three levels
// have no spell loadout to hold the battle, so they run from the moment they are set up, and one that
// began a frame late would show.
TEST(DeterminismTest, ALocalBuildPlaysItsFilesAsTheReleaseBuildPlaysItsOwn) {
    const TempFolder documents;
    constexpr std::string_view EMBEDDED = "Resources/";
    for (const std::string_view path : Embedded::List(EMBEDDED)) {
        ASSERT_TRUE(
            WriteFileAtomically(documents.Path() / path.substr(EMBEDDED.size()), Embedded::Get(path)));
    }
    BuildSettings local;
    local.LOCAL_BUILD = true;
    local.DocumentFolder = documents.Path();

    const std::pair<const char*, int> battles[] = {{"expert", 1}, {"idle", 2}, {"novice", 3}};
    for (const auto& [player, level] : battles) {
        const BattleReport release = Play(player, level, 1);
        const BattleReport report = Play(player, level, 1, local);
        EXPECT_EQ(report.Steps, release.Steps) << player << " on level " << level;
        EXPECT_EQ(report.Digest, release.Digest) << player << " on level " << level;
    }
}

}  // namespace
