#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Application.h"
#include "core/Constants.h"
#include "dev/BattleReport.h"
#include "dev/Player.h"
#include "platform/BuildSettings.h"
#include "platform/Random.h"
#include "platform/TempFolder.h"

namespace {

BattleReport Play(const std::string& player, int level, std::uint64_t seed) {
    BuildSettings::Get() = {};
    Random::Seed(seed);
    const TempFolder stores;
    Application app(stores.Path(), Application::Start::Blank);
    return PlayBattle(app, level - 1, *Player::Create(player));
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

}  // namespace
