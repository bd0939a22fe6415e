/*
 * Runs enemy waves in a live battle and checks when a wave may be called, what an early call pays,
 * where the groups line up and when the battle ends. The tests build their levels in code through
 * StartWith, then move time on by stepping. Moments that matter are bracketed: a test steps to 0.2
 * seconds before one, checks that nothing has happened yet, and then allows 0.4 seconds for it to
 * happen.
 */
#include "world/gEnemyMgr.h"

#include <algorithm>

#include "BattleTest.h"
#include "core/DialogMgr.h"
#include "dev/Driver.h"
#include "platform/Documents.h"
#include "platform/Embedded.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "world/gLevelDesc.h"
#include "world/gPathNode.h"

namespace {

// Seconds, given to each wave that StartWith builds. The first wave carries it too, though it
// waits for its button.
constexpr double WAVE_DELAY = 30;

class gEnemyMgrTest : public BattleTest {
protected:
    static gEnemyMgr& Waves() { return *Game().GetEnemyMgr(); }

    static gWaveGroup Barbarians(int count, WaveKind kind = WAVE_NORMAL) {
        gWaveGroup group;
        group.WaveType = kind;
        group.UnitType = "Barbarian";
        group.UnitCount = count;
        group.MinUnitDistance = 25;
        group.WaypointNames = {"node1", "node14"};
        return group;
    }
    // All waves are copies of one delay and one list of groups, so a second wave repeats the
    // first. The hero goes once the battle stands, which leaves no hero to fight the enemies.
    void StartWith(int numWaves, const std::vector<gWaveGroup>& groups, const std::string& mapName = "map1") {
        StartQuietBattle(0, [&](gLevelDesc& level) {
            level.MapName = mapName;
            level.WaveDescs.assign(static_cast<std::size_t>(numWaves), {WAVE_DELAY, groups});
            level.Spells = {SPELL_WIND};
        });
        RemoveHero();
    }
    static void KillEnemies() {
        for (gUnit* enemy : UnitsOf(PARTY_ENEMY)) enemy->Kill();
    }
};

TEST_F(gEnemyMgrTest, TheFirstWaveWaitsForItsButtonAndTheNextForItsTime) {
    StartWith(2, {Barbarians(2), Barbarians(1, WAVE_MOB)});
    StepSeconds(2 * WAVE_DELAY);
    EXPECT_EQ(Waves().GetCurWaveNum(), 0);

    Driver driver(*m_app);
    driver.Move(Driver::FindVisible("node1")->Position());
    // One line for each group, every line ended by its break.
    EXPECT_EQ(std::ranges::count(Driver::Texts(), "Barbarian x2 [mobs] Barbarian x1 "), 1);
    // Read before the click and compared at the end: neither the first wave's call nor a wave that
    // comes on time pays anything.
    const int gold = Game().GetCurMoney();
    driver.Click(Driver::FindVisible("node1")->Position());
    EXPECT_EQ(UnitsOf(PARTY_ENEMY).size(), 3u);

    // The second wave can be called STARTWAVE_BTN_TIME before its 30 seconds are up. This stops
    // 0.2 seconds short of that, and the 0.4 seconds below span the moment.
    StepSeconds(WAVE_DELAY - gEnemyMgr::STARTWAVE_BTN_TIME - 0.2);
    EXPECT_FALSE(Waves().CanCallNextWave());
    EXPECT_TRUE(StepUntil([] { return Waves().CanCallNextWave(); }, 0.4));
    StepSeconds(gEnemyMgr::STARTWAVE_BTN_TIME - 0.2);
    EXPECT_EQ(Waves().GetCurWaveNum(), 1);
    EXPECT_TRUE(StepUntil([] { return Waves().AllWavesFinished(); }, 0.4));
    EXPECT_EQ(Game().GetCurMoney(), gold);
}

TEST_F(gEnemyMgrTest, AnEarlyCallPaysForOneToFiveSeconds) {
    // The amounts fit three gold a second, with the time held between one and five: 6.5 counts as
    // 5 and pays 15, 3.5 gives 10.5 and pays 10, 0.5 counts as 1 and pays 3.
    for (const auto& [secondsLeft, gold] : {std::pair{6.5, 15}, {3.5, 10}, {0.5, 3}}) {
        StartWith(2, {Barbarians(1)});
        StartWaves();
        StepSeconds(WAVE_DELAY - secondsLeft);
        // Emptied just before the call, so that the money read after it is the payment alone.
        Game().SetCurMoney(0);
        Waves().CallNextWave();
        EXPECT_EQ(Game().GetCurMoney(), gold) << secondsLeft;
        EXPECT_EQ(Waves().GetCurWaveNum(), 2);
    }
}

TEST_F(gEnemyMgrTest, AClearFieldOffersTheNextWaveAndAllTheTimeSavedGoesToTheSpells) {
    StartWith(2, {Barbarians(1)});
    StartWaves();
    KillEnemies();
    // The limit is half of WAVE_DELAY, so the call must open with about 15 seconds or more still
    // to run. That is the time saved which makes the wind button usable below.
    ASSERT_TRUE(StepUntil([] { return Waves().CanCallNextWave(); }, 15));
    EXPECT_FALSE(Game().GetHUD()->windBtn->mouseEnabled);
    Waves().CallNextWave();
    EXPECT_TRUE(Game().GetHUD()->windBtn->mouseEnabled);
}

TEST_F(gEnemyMgrTest, GroupsQueueAtTheirEntryWithTheirWaveTypes) {
    gWaveGroup late = Barbarians(1, WAVE_MOB);
    late.StartingOffset = 100;
    StartWith(1, {Barbarians(2, WAVE_RUSH), late});
    StartWaves();

    const std::vector<gUnit*> units = UnitsOf(PARTY_ENEMY);
    ASSERT_EQ(units.size(), 3u);
    EXPECT_GT(units[0]->GetPosition().x, Node("node1")->Position.x);
    EXPECT_DOUBLE_EQ(units[1]->GetPosition().x, units[0]->GetPosition().x + 25);
    // The queue runs on from one group to the next: the usual 25 plus the late group's
    // StartingOffset of 100 makes 125.
    EXPECT_DOUBLE_EQ(units[2]->GetPosition().x, units[1]->GetPosition().x + 125);

    // GetUnitDesc gives the values before the wave type is applied, GetCurUnitDesc those after it:
    // a rush multiplies speed by 1.5, a mob multiplies magic vulnerability by 0.7.
    const gUnitDesc& base = units[0]->GetUnitDesc();
    EXPECT_DOUBLE_EQ(units[0]->GetCurUnitDesc().Speed, 1.5 * base.Speed);
    EXPECT_DOUBLE_EQ(units[2]->GetCurUnitDesc().MagicVulnerability, 0.7 * base.MagicVulnerability);
}

TEST_F(gEnemyMgrTest, EachEntryHasAQueueOfItsOwnAndEachWaveStartsNewOnes) {
    // The meadow with a second way in, half way along its road.
    std::string layout(Embedded::Get("Resources/Map/map1.xml"));
    const std::string node7 = R"(<Element name="node7" fileName="path_node" x="130" y="222")";
    // Swaps the two characters that close node7's element for a head parameter and a closing tag.
    // The element is found by its exact text, so if node7 moves in map1 the search fails and
    // replace throws.
    layout.replace(layout.find("/>", layout.find(node7)), 2,
                   R"(><customParam name="head" value=""/></Element>)");
    Documents::Substitute("Map/map1_gate", layout);
    gWaveGroup elsewhere = Barbarians(1);
    elsewhere.WaypointNames = {"node7", "node14"};
    StartWith(2, {Barbarians(1), elsewhere, Barbarians(1)}, "map1_gate");
    StartWaves();
    const std::vector<gUnit*> first = UnitsOf(PARTY_ENEMY);
    ASSERT_EQ(first.size(), 3u);
    const double head = first[0]->GetPosition().x;
    // The third group enters at node1 like the first, so it stands 25 behind it, as if the node7
    // group between them were not there.
    EXPECT_DOUBLE_EQ(first[2]->GetPosition().x, head + 25);

    ASSERT_TRUE(StepUntil([] { return Waves().CanCallNextWave(); }, WAVE_DELAY));
    Waves().CallNextWave();
    std::vector<gUnit*> second = UnitsOf(PARTY_ENEMY);
    // The first wave may still be on the field, so its units are taken out by pointer and only the
    // new three remain.
    std::erase_if(second, [&first](const gUnit* unit) { return std::ranges::count(first, unit) > 0; });
    ASSERT_EQ(second.size(), 3u);
    // Had the old queue gone on, this unit would stand at head + 50, behind the two already placed
    // there.
    EXPECT_DOUBLE_EQ(second[0]->GetPosition().x, head);
}

TEST_F(gEnemyMgrTest, ANewEnemyIsIntroducedOnce) {
    StartWith(1, {Barbarians(1), Barbarians(1)});
    Profile().EnemiesFound.clear();
    StartWaves();
    ASSERT_TRUE(StepUntil([] { return Game().IsPaused(); }, 1.2));
    Game().GetDialogMgr()->GetActiveDialog()->RemoveFromParent();
    Step();
    EXPECT_FALSE(Game().IsPaused());
    EXPECT_TRUE(Profile().EnemiesFound.contains("Barbarian"));
}

TEST_F(gEnemyMgrTest, VictoryWaitsForEnemiesThatAreStillToAppear) {
    StartWith(1, {Barbarians(1)});
    StartWaves();
    Waves().DelayEndGame(20);
    // The shorter delay must not replace the longer one: the end still comes at 20 seconds,
    // between 19.8 and 20.2.
    Waves().DelayEndGame(3);
    KillEnemies();
    StepSeconds(19.8);
    EXPECT_FALSE(Game().IsGameOver());
    EXPECT_TRUE(StepUntil([] { return Game().IsGameOver(); }, 0.4));
}

// The check that follows an enemy's arrival at the goal waits for the delay as well.
TEST_F(gEnemyMgrTest, AnArrivalAtTheGoalDoesNotCutTheDelayShort) {
    StartWith(1, {Barbarians(1)});
    StartWaves();
    ASSERT_TRUE(StepUntil([] { return !UnitsOf(PARTY_ENEMY).empty(); }, 5));
    gUnit& last = *UnitsOf(PARTY_ENEMY).at(0);
    Waves().DelayEndGame(3);
    last.bDelete = true;  // no longer counted
    gUnit::fnUnitReachedGoal(last);
    // Read before the next step, because the unit is already marked for deletion.
    EXPECT_EQ(Game().GetCurHP(), MAX_PLAYER_HP - last.GetCurUnitDesc().CastleDamage);
    StepSeconds(2.8);
    EXPECT_FALSE(Game().IsGameOver());
    EXPECT_TRUE(StepUntil([] { return Game().IsGameOver(); }, 0.4));
}

}  // namespace
