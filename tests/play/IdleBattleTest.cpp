/*
 * Plays whole battles with the idle player and checks that every level ends in defeat and that
 * equal seeds give equal digests.
 */
#include <gtest/gtest.h>

#include "core/Application.h"
#include "core/Constants.h"
#include "dev/BattleReport.h"
#include "dev/Player.h"
#include "platform/BuildSettings.h"
#include "platform/Random.h"
#include "platform/TempFolder.h"

namespace {

BattleReport PlayIdle(int level, std::uint64_t seed) {
    // The settings are global, so what an earlier test changed is reset before the Application
    // starts.
    BuildSettings::Get() = {};
    Random::Seed(seed);
    const TempFolder stores;
    Application app(stores.Path(), Application::Start::Blank);
    return PlayBattle(app, level - 1, *Player::Create("idle"));
}

class IdleBattleTest : public testing::TestWithParam<int> {};

TEST_P(IdleBattleTest, EndsInDefeat) {
    EXPECT_EQ(PlayIdle(GetParam(), 1).Result, "defeat");
}

INSTANTIATE_TEST_SUITE_P(Level, IdleBattleTest, testing::Range(1, NUM_LEVELS + 1),
                         testing::PrintToStringParamName());

TEST(DeterminismTest, TheSeedAloneDecidesABattle) {
    const std::uint64_t digest = PlayIdle(4, 7).Digest;
    EXPECT_NE(PlayIdle(4, 8).Digest, digest);
    // Seed 7 runs again after seed 8, so state left over from a battle would show.
    EXPECT_EQ(PlayIdle(4, 7).Digest, digest);
}

}  // namespace
