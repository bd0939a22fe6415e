/*
 * Fights each level to its end twice, once without towers and once with a tower on every spot.
 * StartBattle comes first, then PlayToTheEnd starts the waves and steps the battle, with the
 * rigging done inside the condition that StepUntil tests. A battle that outlasts the limit fails
 * with a list of the enemies still there.
 */
#include "BattleTest.h"
#include "core/gActorMgr.h"
#include "towers/gTower.h"
#include "towers/gTowerSpot.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"

namespace {

// These battles are rigged, with free towers and a castle that is mended at every step. They say nothing of
// balance: they show that every wave of a level spawns, and that no enemy gets stuck where the battle can
// never end.
class WholeLevelTest : public BattleTest, public testing::WithParamInterface<int> {
protected:
    static constexpr int PLENTY = 100000;

    void PlayToTheEnd() {
        constexpr double LONGEST_BATTLE = 40 * 60;
        StartWaves();
        const bool bEnded = StepUntil(
            [this] {
                // Mended before the game-over test, so that enemies who get through cannot add up
                // to a defeat.
                Game().SetCurHP(PLENTY);
                if (m_bBuilding) BuildEverything();
                return Game().IsGameOver();
            },
            LONGEST_BATTLE);
        EXPECT_TRUE(bEnded) << Stragglers();
        // Levels count from 1 and their stars from 0, so level 1 is looked up at 0.
        EXPECT_EQ(Game().GetLevelStar(GetParam() - 1), bEnded ? MAX_STARS : 0);
    }

    // Takes at most one action on a spot per call: an empty one gets a tower, a ready tower starts
    // its upgrade, and one that is busy is left for a later call.
    static void BuildEverything() {
        const auto& types = Game().GetLevelDesc()->TowerLevels;
        const gActorMgr& actors = *Game().GetActorMgr();
        for (int i = 0; i < actors.GetNumActors(); ++i) {
            auto* spot = dynamic_cast<gTowerSpot*>(actors.GetActor(i));
            if (!spot) continue;
            Profile().CurMoney = PLENTY;
            gTower* tower = spot->GetTower();
            if (spot->GetState() == gTowerSpot::STATE_NORMAL) {
                // The index among all actors picks the type: with four types, actor 6 gets the
                // third.
                spot->Build(std::next(types.begin(), i % std::ssize(types))->first);
            } else if (tower && tower->GetState() == gTower::STATE_READY && tower->HasNextLevel()) {
                tower->StartUpgrade();
            }
        }
    }

    static std::string Stragglers() {
        std::string list;
        for (const gUnit* enemy : UnitsOf(PARTY_ENEMY)) {
            list += enemy->GetUnitDesc().Name + " at " + ToText(enemy->GetWorldPos().x) + ", " +
                    ToText(enemy->GetWorldPos().y) + ": " + enemy->GetRootState().GetDebugStr() + '\n';
        }
        return list;
    }

    bool m_bBuilding = false;
};

TEST_P(WholeLevelTest, EndsWithOnlyTheHeroInTheWay) {
    StartBattle(GetParam());
    PlayToTheEnd();
}

TEST_P(WholeLevelTest, EndsWithATowerOnEverySpot) {
    m_bBuilding = true;
    StartBattle(GetParam());
    PlayToTheEnd();
}

// Range leaves out its end, hence the + 1.
INSTANTIATE_TEST_SUITE_P(Level, WholeLevelTest, testing::Range(1, NUM_LEVELS + 1),
                         testing::PrintToStringParamName());

}  // namespace
