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
                  const BuildSettings& settings = {}, const std::string& heroType = HERO_MELEE) {
    BuildSettings::Get() = settings;
    Random::Seed(seed);
    const TempFolder stores;
    BattleReport report;
    {
        Application app(stores.Path(), Application::Start::Blank);
        report = PlayBattle(app, level - 1, *Player::Create(player), {}, heroType);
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

// Battles of the shipped documents, each as it was recorded. A change of layout or of code leaves every one
// as it was; a change of the rules shows here, and the digests are recorded anew with it. Among them are
// battles in which a soldier holds a Ghost that it cannot hurt, or a Ghost fells a soldier unhurt: such
// fights go on as any other until the Ghost dies, gets away or leaves the tower's reach.
struct RecordedBattle {
    int Level;
    const char* Player;
    const char* Hero;
    std::uint64_t Seed;
    const char* Result;
    std::uint64_t Digest;
};

void PrintTo(const RecordedBattle& battle, std::ostream* out) {
    *out << "level " << battle.Level << ", " << battle.Player << ", " << battle.Hero << ", seed "
         << battle.Seed;
}

class RecordedBattleTest : public testing::TestWithParam<RecordedBattle> {};

TEST_P(RecordedBattleTest, PlaysAsRecorded) {
    const RecordedBattle& battle = GetParam();
    const BattleReport report = Play(battle.Player, battle.Level, battle.Seed, {}, battle.Hero);
    EXPECT_EQ(report.Result, battle.Result);
    EXPECT_EQ(report.Digest, battle.Digest) << std::hex << report.Digest;
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, RecordedBattleTest,
    testing::Values(RecordedBattle{1, "novice", HERO_MAGE, 1, "victory", 0x390fa4b39eccab48},
                    RecordedBattle{3, "expert", HERO_MELEE, 6, "victory", 0x520a587613ea0cad},
                    RecordedBattle{4, "expert", HERO_MELEE, 4, "victory", 0x76292a30ae63d6e},
                    RecordedBattle{4, "expert", HERO_ARCHER, 5, "victory", 0x1bf39c0838287763},
                    RecordedBattle{5, "expert", HERO_MELEE, 5, "victory", 0x665194e5e2e054f},
                    RecordedBattle{8, "idle", HERO_ARCHER, 2, "defeat", 0x4e8ba61098e3a907},
                    RecordedBattle{16, "expert", HERO_MAGE, 7, "victory", 0xff87b9b7a8dd1418}));

}  // namespace
