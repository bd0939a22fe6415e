/*
 * Follows towers on map1 through building, upgrading, fighting and sale. BuildTower and Upgrade
 * bring a tower to the wanted level, PlaceEnemy sets motionless targets on the road beside it, and
 * stepping the battle lets time pass. Sell and bDelete only mark things for removal, which happens
 * in the following steps, so the tests step before they check what is left.
 */
#include "towers/gTower.h"

#include <algorithm>

#include "BattleTest.h"
#include "UnitStates/UnitFalling.h"
#include "core/gDataBank.h"
#include "towers/gTowerDesc.h"
#include "towers/gTowerSpot.h"
#include "units/gUnitDesc.h"
#include "units/gUnitMgr.h"
#include "world/gPathNode.h"

namespace {

class TowerTest : public BattleTest {
protected:
    TowerTest() { StartOnMap("map1"); }

    // The price is added to the purse first, so the upgrade cannot fail for want of gold. It
    // returns once the tower is ready again. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    void Upgrade(gTower& tower) {
        Game().SetCurMoney(Game().GetCurMoney() + tower.GetUpgradePrice());
        tower.StartUpgrade();
        ASSERT_TRUE(StepUntil([&] { return tower.GetState() == gTower::STATE_READY; }));
    }

    // An enemy that stays where it is put, on the road left of node7.
    static gUnit& PlaceEnemy(std::string_view type, double x) {
        // The sign of x picks the node whose edge the enemy gets: node7 for the right half, node8
        // for the left.
        gUnit& enemy = SpawnEnemyOn(type, {x > 0 ? "node7" : "node8"});
        // Without a child state nothing walks the unit on.
        enemy.GetRootState().SetChild(nullptr);
        // 221 is only roughly the road's height. The closest point on the edge puts the feet
        // exactly on the road.
        enemy.StandOn(enemy.GetCurEdge(), enemy.GetCurEdge()->GetClosestPoint(x, 221));
        return enemy;
    }
};

TEST_F(TowerTest, EachLevelAddsItsStoryPathAndUnits) {
    gTower& tower = BuildTower(TOWER_SWORDSMAN, "node7");
    // Half of the 65 paid, rounded down.
    EXPECT_EQ(tower.GetSellingPrice(), 32);
    for (const gUnit* unit : tower.GetUnits()) EXPECT_NEAR(unit->GetFeet().y, 222, GROUND_WIDTH + 2);

    for (int level = 1; level < NUM_TOWER_LEVELS; ++level) {
        Upgrade(tower);
        // Stories stop growing before levels do: from the last story on, further levels keep the
        // same top node.
        const int top = std::min(level, MAX_TOWER_STORY - 1);
        EXPECT_EQ(tower.GetPath()->GetEdgesTailNode()->Name, "_towerNode2_" + std::to_string(top));
        EXPECT_EQ(std::ssize(tower.GetUnits()), tower.GetTowerDesc()->GetTotalUnitsOnLevel(level));
        for (const gUnit* unit : tower.GetUnits()) EXPECT_EQ(unit->GetUnitDesc().Level, level);
    }
    EXPECT_FALSE(tower.HasNextLevel());
    // Half of everything spent so far: 1565 / 2 = 782, rounded down.
    EXPECT_EQ(tower.GetSellingPrice(), (65 + 120 + 240 + 420 + 720) / 2);

    const int before = IGame::GetLayer(LAYER_BG).NumChildren();
    // Hovering adds one child per story to the background. The tower is then sold without the
    // pointer leaving it, so the sale has to remove them.
    tower.OnMouseOver();
    EXPECT_EQ(IGame::GetLayer(LAYER_BG).NumChildren(), before + MAX_TOWER_STORY);
    tower.Sell();
    Step();
    EXPECT_EQ(IGame::GetLayer(LAYER_BG).NumChildren(), before);
}

TEST_F(TowerTest, LostUnitsComeBackOneAtATimeExceptMages) {
    gTower& barracks = BuildTower(TOWER_SWORDSMAN, "node7");
    gTower& mages = BuildTower(TOWER_MAGE, "node9");
    for (const gTower* tower : {&barracks, &mages}) {
        for (gUnit* unit : tower->GetUnits()) unit->bDelete = true;
    }

    const double delay = barracks.GetTowerDesc()->RespawnDelay.value();
    // The checks fall 0.2 seconds before the end of each delay. With a delay of 5 seconds they
    // would come at 4.8, 9.8, 14.8 and 19.8 seconds and find 0, 1, 2 and 3 units.
    StepSeconds(delay - 0.2);
    for (std::size_t count = 0; count <= 3; ++count) {
        EXPECT_EQ(barracks.GetUnits().size(), count);
        StepSeconds(delay);
    }
    // Nearly five delays have passed by now, and not one mage has returned.
    EXPECT_TRUE(mages.GetUnits().empty());
}

TEST_F(TowerTest, TheModeDecidesWhomArchersShoot) {
    gTower& tower = BuildTower(TOWER_ARCHER, "node7");
    gUnit* archer = tower.GetUnits().at(0);
    gUnit& near = PlaceEnemy("Orc", 120);
    gUnit& weak = PlaceEnemy("Barbarian", 100);
    gUnit& flier = PlaceEnemy("Imp", 90);
    gUnit& leader = PlaceEnemy("Orc", 80);
    // The invisible one stands closer than all the others and must not be chosen in any mode.
    PlaceEnemy("Barbarian", 125).SetStateFlags(UNITSTATE_INVISIBLE);
    // With 1 HP this one would win as the weakest, but it stands 5 beyond the attack radius,
    // measured from x 130.
    PlaceEnemy("Barbarian", 130 - tower.GetTowerDesc()->AttackRadius - 5).GetCurUnitDesc().HP = 1;
    // The ratings are set by hand because the enemies do not walk. The lowest counts as first on
    // the way to the goal and the highest as last.
    near.m_distanceRating = 4;
    weak.m_distanceRating = 3;
    flier.m_distanceRating = 2;
    leader.m_distanceRating = 1;

    const std::pair<gTower::Targeting, gUnit*> choices[] = {{gTower::TARGETING_MOSTVULNERABLE, &flier},
                                                            {gTower::TARGETING_WEAKEST, &weak},
                                                            {gTower::TARGETING_FIRST, &leader},
                                                            {gTower::TARGETING_LAST, &near}};
    for (const auto& [mode, choice] : choices) {
        tower.SetTargetingPriority(mode);
        EXPECT_EQ(tower.FindClosestEnemyInRange(archer), choice) << mode;
    }

    // Among equals, the nearest.
    tower.SetTargetingPriority(gTower::TARGETING_MOSTVULNERABLE);
    // The mark alone takes the flier out of the choice, without a step in between.
    flier.bDelete = true;
    EXPECT_EQ(tower.FindClosestEnemyInRange(archer), &near);
}

TEST_F(TowerTest, SwordsAndCannonsIgnoreFliers) {
    for (const char* type : {TOWER_SWORDSMAN, TOWER_CANNON}) {
        gTower& tower = BuildTower(type, "node7");
        gUnit& flier = PlaceEnemy("Imp", 120);
        EXPECT_EQ(tower.GetUnits().at(0)->FindClosestEnemyInTowerRange(), nullptr) << type;
        // The walker stands farther off than the flier, so it is its kind and not its distance
        // that decides.
        gUnit& walker = PlaceEnemy("Orc", 80);
        EXPECT_EQ(tower.GetUnits().at(0)->FindClosestEnemyInTowerRange(), &walker) << type;
        flier.bDelete = walker.bDelete = true;
        tower.Sell();
        // Lets the sold tower and the enemies disappear, so that the next type finds the spot free
        // and the road empty.
        Step(2);
    }
}

TEST_F(TowerTest, ASaleLeavesNobodyOnItsEdges) {
    // Counted before the tower exists, because building one adds a connecting edge to the node.
    const std::size_t roads = Node("node7")->Edges.size();
    gTower& tower = BuildTower(TOWER_ARCHER, "node7");
    Upgrade(tower);
    gUnit& onConnector = PlaceEnemy("Orc", 130);
    // The connector joined the node after the roads, so it is the last of its edges.
    onConnector.StandOn(Node("node7")->Edges.back(), Node("node7")->Position);
    gPathNode& upstairs = *tower.GetPath()->GetNodeAt(2);
    Hero().StandOn(upstairs.GetFirstForwardLink(), upstairs.Position);
    // A copy of the list, since the tower and its own list go with the sale.
    const std::vector<gUnit*> garrison = tower.GetUnits();
    // The price is read before the sale and counted once, so the second Sell below must pay
    // nothing.
    const int gold = Game().GetCurMoney() + tower.GetSellingPrice();

    tower.Sell();
    tower.Sell();
    // The hero loses his footing within the call to Sell, before any step.
    EXPECT_TRUE(Hero().IsInState<UnitFalling>());
    Step(2);
    EXPECT_EQ(Game().GetCurMoney(), gold);
    EXPECT_EQ(SpotAt("node7").GetState(), gTowerSpot::STATE_NORMAL);
    EXPECT_EQ(Node("node7")->Edges.size(), roads);
    // Both the hero and the enemy must end on an edge that is still there, one that meets node7.
    for (const gUnit* unit : {&Hero(), &onConnector})
        EXPECT_TRUE(unit->GetCurEdge()->ContainsNode(Node("node7")));
    for (const gUnit* unit : garrison) EXPECT_TRUE(unit->IsDestroyed());
}

TEST_F(TowerTest, AHeroSentUpATowerThatIsSoldOnTheWayCanStillBeOrdered) {
    // The times are spread out so that the sale catches the hero at different points of his way to
    // the top.
    for (const double sellAfter : {0.5, 2.0, 3.0, 3.5, 4.0, 5.0, 8.0}) {
        // From the second pass on, this order is also the proof: the hero obeys it only if the
        // last sale left him in a state that takes orders.
        Hero().SendMessage(MSG_GOTO, EdgePoint{Node("node5")->Position, Node("node5")->GetFirstEdge()});
        ASSERT_TRUE(StepUntil([&] { return Hero().GetFeet().Distance(Node("node5")->Position) < 15; }))
            << sellAfter;
        gTower& tower = BuildTower(TOWER_ARCHER, "node7");
        Upgrade(tower);
        gPathNode& top = *tower.GetPath()->GetEdgesTailNode();
        Hero().SendMessage(MSG_GOTO, EdgePoint{top.Position, top.GetFirstEdge()});
        StepSeconds(sellAfter);
        tower.Sell();
        StepSeconds(6);
        // Checked first, because the next line needs a current edge.
        ASSERT_TRUE(Hero().HasFooting()) << sellAfter;
        EXPECT_NEAR(Hero().GetFeet().y, Hero().GetCurEdge()->GetYAt(Hero().GetFeet().x), 15) << sellAfter;
    }
}

TEST_F(TowerTest, WhatThrewAsItWasSetUpIsTornDownWithTheBattle) {
    // A spot a pixel off its node gives its tower no way down.
    gTowerSpot& spot = SpotAt("node7");
    spot.GetMovie()->x += 1;
    Game().SetCurMoney(Game().GetCurMoney() + Profile().GetTowerDesc(TOWER_ARCHER)->Cost[0]);
    spot.Build(TOWER_ARCHER);
    // Build itself returns normally. The tower is set up during the steps that follow, and the
    // exception comes out of them.
    EXPECT_THROW(StepSeconds(10), std::runtime_error);

    // A unit, and a giant, whose clip lacks what they are made of.
    for (const char* className : {gUnitDesc::UNIT_CLASS, gUnitDesc::GIANT_CLASS}) {
        // A copy, because the bank's own description is shared and must stay as it is.
        const auto desc = gDataBank::GetInstance().GetUnitDesc("Barbarian", 0)->NewCopy();
        desc->ClassName = className;
        desc->Sprite = "mcTowerSpot";
        EXPECT_THROW(Game().GetUnitMgr()->Create(desc, Node("node5")->Position, PARTY_ENEMY),
                     std::runtime_error)
            << className;
    }

    Game().DestroyGame();
    // What was half made when the exception came must not leave its movie in the layer, which is
    // still there after the battle.
    EXPECT_EQ(IGame::GetLayer(LAYER_OBJECT).NumChildren(), 0);
}

}  // namespace
