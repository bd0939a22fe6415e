/*
 * Runs the test giant on the meadow and checks how it deals with roads, towers and other units:
 * the links its limbs form and drop, its attacks, its death and the weeants it leaves. The tests
 * that play the game spawn it on a route, step until a condition holds or time runs out, and then
 * read the state of that moment. From node7 towards node10 the giant walks to lower x, and its art
 * faces that way unmirrored.
 */
#include <algorithm>

#include "UnitStates/GiantAttackUnit.h"
#include "UnitStates/GiantVacuum.h"
#include "UnitStates/UnitThrown.h"
#include "core/gActorMgr.h"
#include "giants/GiantEvents.h"
#include "giants/TestGiant.h"
#include "giants/gEdgeToGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "giants/gWeeantSeed.h"
#include "towers/gTower.h"

namespace {

int CountHelperEdges(const gPathNode& node) {
    return static_cast<int>(std::ranges::count(node.Edges, EDGE_HELPER, &gPathEdge::Type));
}

// In these edges the limb's own node is Node2, so a tower is looked for at Node1.
bool IsLinkedToATower(const gGiant& giant) {
    for (int i = 0; i < giant.GetNumLimbs(); ++i) {
        for (const gEdgeToGiant* edge : giant.GetLimb(i)->DynamicEdges) {
            if (edge->Node1->Tower) return true;
        }
    }
    return false;
}

TEST_F(GiantTest, ABrokenClipIsReportedByName) {
    // Each entry spoils a fresh clip in one way and gives the words that the error must contain.
    // Moving node4 to (0, -40), for example, puts it exactly on node3.
    const std::pair<std::function<void(GiantClip&)>, const char*> faults[] = {
        {[](GiantClip& clip) { clip.Child("back").RemoveFromParent(); }, "\"back\""},
        {[](GiantClip& clip) { clip.Child<Clip>("front").ChildAt(0).RemoveFromParent(); }, "collision shape"},
        {[](GiantClip& clip) { clip.Child<Clip>("Torso").Child("node4").RemoveFromParent(); }, "\"node4\""},
        {[](GiantClip& clip) { clip.Child<Clip>("Torso").Child("weak_point").RemoveFromParent(); },
         "weak_point"},
        {[](GiantClip& clip) { clip.Child<Clip>("Torso").Child("node4").SetPosition(0, -40); }, "coincide"},
        {[](GiantClip& clip) { clip.LimbConnectorEdges[0].To = "Torso_node9"; }, "\"Torso_node9\""},
        {[](GiantClip& clip) {
             // back_node2 already leads to Torso_node2, and from there to node3 and node4, so
             // going on from node4 to the back leg closes a loop.
             clip.LimbConnectorEdges.push_back({"Torso_node4", "back_node1"});
         },
         "cycle"},
        {[](GiantClip& clip) {
             // The torso has an edge from node3 to node4 but none the other way, so the reversed
             // pair matches no edge.
             clip.WeakPointEdge = {"Torso_node4", "Torso_node3"};
         },
         "weak-point edge"},
        {[](GiantClip& clip) { clip.SetChildIndex(clip.Child(GROUND_MARKER), 0); }, GROUND_MARKER},
        {[](GiantClip& clip) { clip.AttackDescs.emplace_back("roar"); }, "\"roar\""},
    };
    // The unspoiled clip has to pass, or the errors below would prove nothing.
    EXPECT_NO_THROW(TestGiantClip::Create()->CheckContract());
    for (const auto& [spoil, mention] : faults) {
        const auto clip = TestGiantClip::Create();
        spoil(*clip);
        try {
            gGiant().InitUnit(nullptr, clip, 0, 0, nullptr);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the other faults are still tried.
            ADD_FAILURE() << "Not reported: " << mention;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("\"TestGiant\""), message.npos) << message;
            EXPECT_NE(message.find(mention), message.npos) << message;
        }
    }
}

TEST_F(GiantTest, LegsJoinTheRoadThatTheyStandOn) {
    gGiant& giant = SpawnGiant({"node7", "node8", "node9", "node10"}, 2);
    ASSERT_TRUE(StepUntil([&] { return giant.GetPosition().x < 65; }));
    // Two edges, one for each leg.
    EXPECT_EQ(CountHelperEdges(*Node("node8")), 2);
    const gEdgeToGiant& helper = *giant.GetLimbByName("front")->DynamicEdges.at(0);
    EXPECT_EQ(helper.Node2->Name, "front_node1");
    EXPECT_EQ(helper.ConnectorEdge, giant.GetCurEdge());

    ASSERT_TRUE(StepUntil([&] { return giant.GetPosition().x < -60; }));
    // The links move along with the giant: those to a node it has left must be gone, not just
    // joined by new ones.
    EXPECT_EQ(CountHelperEdges(*Node("node7")), 0);
    EXPECT_EQ(CountHelperEdges(*Node("node9")), 2);
}

TEST_F(GiantTest, BodiesCoverTheLimbsWhicheverWayItFaces) {
    for (const char* heading : {"node8", "node6"}) {
        gGiant& giant = SpawnGiant({"node7", heading});
        Step(20);
        EXPECT_EQ(giant.GetMovie()->scaleX < 0, heading == std::string("node6"));

        // The front leg's box lies to one side of its joint.
        const gLimb& leg = *giant.GetLimbByName("front");
        // The points are in the leg's own coordinates, so the answers must not change with the
        // heading. The second is the first mirrored sideways and the third is on the other side of
        // the joint, so a body flipped the wrong way would fail here.
        EXPECT_TRUE(leg.Contains(leg.LocalToWorld(-12, 70))) << heading;
        EXPECT_FALSE(leg.Contains(leg.LocalToWorld(12, 70))) << heading;
        EXPECT_FALSE(leg.Contains(leg.LocalToWorld(-12, -70))) << heading;
    }
}

TEST_F(GiantTest, AnAttackBlendsInStrikesOnceAndBlendsBack) {
    gGiant& giant = SpawnGiant({"node7", "node8", "node9"});
    gUnit& soldier = SpawnEnemyOn("Orc", {"node8"});
    // Without a child state the orc has no orders to walk on, and in the player's party it can be
    // a target for the giant.
    soldier.GetRootState().SetChild(nullptr);
    soldier.SetParty(PARTY_PLAYER);
    Step(MAX_FRAME_SWITCH + 1);
    // Nothing is in reach yet. The attack is offered only after the giant has walked nearer.
    EXPECT_EQ(giant.SelectAttack(soldier), nullptr);
    ASSERT_TRUE(StepUntil([&] { return giant.SelectAttack(soldier); }));
    Step(10);

    giant.SendMessage(MSG_ENGAGE, &soldier);
    ASSERT_TRUE(giant.IsInState<GiantAttackUnit>());
    const Vec2 place = giant.GetPosition();
    const DisplayObject& torso = giant.GetMovie()->Child("Torso");
    Step(15);
    // The stomp pose turns the torso by 30 degrees, so between 10 and 29 it is still on its way
    // there. The scale must stay at 1 throughout, as both poses have it.
    EXPECT_GT(torso.Rotation(), 10);
    EXPECT_LT(torso.Rotation(), 29);
    EXPECT_NEAR(torso.scaleX, 1, 1e-9);

    ASSERT_TRUE(StepUntil([&] { return !giant.IsInState<GiantAttackUnit>(); }, 3));
    // Blending into the stomp and out of it must not set off the hit a second time.
    EXPECT_EQ(TestGiantClip::Stomps, 1);
    EXPECT_EQ(TestGiantClip::BlendsIntoStomp, 1);
    // SpawnGiant sets the damage to 1, so one blow costs exactly one point.
    EXPECT_EQ(soldier.GetCurUnitDesc().HP, soldier.GetUnitDesc().HP - 1);
    EXPECT_EQ(giant.GetCurrentAnim(), ANIM_WALK);
    EXPECT_FALSE(giant.IsAttackReady());
    EXPECT_LT(giant.GetPosition().Distance(place), 1);
}

TEST_F(GiantTest, SwordsmenClimbToTheWeakPoint) {
    gTower& tower = BuildTower(TOWER_SWORDSMAN, "node7");
    gGiant& giant = SpawnGiant({"node5", "node6", "node7", "node8", "node9"});
    StartWaves();
    ASSERT_TRUE(StepUntil([&] { return giant.GetCurUnitDesc().HP < giant.GetUnitDesc().HP; }));
    // Losing health is not enough: the blow has to come from a unit that stands on one of the
    // giant's own edges, close to the weak point.
    EXPECT_TRUE(std::ranges::any_of(tower.GetUnits(), [&](const gUnit* unit) {
        return giant.OwnsPathEdge(unit->GetCurEdge()) &&
               unit->GetWorldPos().Distance(giant.GetWorldWeakPoint()) < 40;
    }));

    // A giant is no minion, so the climbers have to give it up and get off.
    tower.SetTargetingPriority(gTower::TARGETING_MINIONSONLY);
    EXPECT_TRUE(StepUntil([&] { return std::ranges::none_of(tower.GetUnits(), &gUnit::IsClimbingGiant); }));
}

TEST_F(GiantTest, ACollapsedGiantLinksToNothingAndLeavesNoEdges) {
    gGiant& giant = SpawnGiant({"node7", "node8"});
    // Gathered while the giant is alive, because they are looked at again after it has been
    // destroyed.
    std::vector<const gPathNode*> nodes;
    for (const char* name : {"Torso_node1", "Torso_node2", "Torso_node3", "Torso_node4"}) {
        nodes.push_back(giant.GetLimbByName("Torso")->FindNode(name));
    }
    Step(5);
    giant.Kill();
    ASSERT_TRUE(StepUntil([&] { return giant._bDeleteSoon; }, 2));

    // The giant is now fading out but not yet deleted. A tower built where it lies must not be
    // linked to it in that time.
    BuildTower(TOWER_MAGE, "node7");
    Step(2);
    ASSERT_FALSE(giant.bDelete);
    EXPECT_FALSE(IsLinkedToATower(giant));
    EXPECT_EQ(CountHelperEdges(*Node("node7")), 0);
    EXPECT_LT(giant.GetMovie()->alpha, 1);

    ASSERT_TRUE(StepUntil([&] { return giant.IsDestroyed(); }, 4));
    // The limb nodes must have let go of their edges, including those within the torso.
    for (const gPathNode* node : nodes) EXPECT_TRUE(node->Edges.empty());
}

TEST_F(GiantTest, ATowerCanBeSoldWhileALimbTouchesIt) {
    gTower& tower = BuildTower(TOWER_ARCHER, "node7");
    gGiant& giant = SpawnGiant({"node6", "node7", "node8"});
    ASSERT_TRUE(StepUntil([&] { return IsLinkedToATower(giant); }));
    EXPECT_EQ(tower.FindClosestGiant(0), &giant);
    // One that no end of a touch will take away.
    gLimbNode* limbNode = giant.GetLimbByName("front")->LimbNodeList;
    gLimb::CreateDynamicEdge(limbNode, tower.GetPath()->GetEdgesTailNode(), tower.GetPath()->GetFirstEdge());

    // Selling takes away the path that the extra edge leads to, so that edge has to go too, though
    // no touch has ended.
    tower.Sell();
    Step(2);
    EXPECT_FALSE(IsLinkedToATower(giant));
    // The limb may keep edges of its own, but not one that has been cleared.
    for (const gPathEdge* edge : giant.GetLimbByName("front")->LimbNodeList->Edges)
        EXPECT_FALSE(edge->IsCleared());
}

// The clip allows three frames for the blow, far too few for six units.
TEST_F(GiantTest, TheVacuumOutlastsItsAnimationAndSkipsTheDeleted) {
    std::vector<gUnit*> soldiers = BuildTower(TOWER_SWORDSMAN, "node7").GetUnits();
    std::ranges::copy(BuildTower(TOWER_SWORDSMAN, "node9").GetUnits(), std::back_inserter(soldiers));
    const gUnit& archer = *BuildTower(TOWER_ARCHER, "upper5").GetUnits().at(0);
    const Vec2 archerPost = archer.GetPosition();
    gGiant& giant = SpawnGiant({"node8", "node9"});
    giant.SendMessage(MSG_GIANT_ATTACK, std::string("vacuum"));
    ASSERT_TRUE(StepUntil([&] { return giant.GetCurrentAnim() == "vacuum_suck_end"; }, 2));
    Step();

    const Vec2 tip = giant.GetWorldMatrix(giant.GetMovie()->Child("tip")).Origin();
    // By the end of the suction all six have been drawn to the tip, while the archer has not moved
    // from its post.
    for (const gUnit* soldier : soldiers) EXPECT_LT(soldier->GetWorldPos().Distance(tip), 0.01);
    EXPECT_EQ(archer.GetPosition(), archerPost);

    // Deleted while the vacuum still holds it. It leaves the list too, since its pointer must not
    // be used after the game has dropped it.
    soldiers.back()->bDelete = true;
    soldiers.pop_back();
    ASSERT_TRUE(StepUntil([&] { return std::ranges::all_of(soldiers, &gUnit::IsInState<UnitThrown>); }, 1));
    EXPECT_TRUE(StepUntil([&] { return !giant.IsInState<GiantVacuum>(); }, 2));
    EXPECT_EQ(giant.GetCurrentAnim(), ANIM_WALK);
}

TEST_F(GiantTest, ASowInTheStepOfItsDeathStillSendsWeeantsAlongItsRoute) {
    gGiant& giant = SpawnGiant({"node7", "node8", "node9", "node10"});
    Step(100);
    const auto countSeeds = [] {
        int seeds = 0;
        Game().GetActorMgr()->EnumerateActors([&](gActor& actor) {
            seeds += dynamic_cast<gWeeantSeed*>(&actor) != nullptr;
            // Returning true keeps the enumeration going to the next actor.
            return true;
        });
        return seeds;
    };
    // Off every edge, as while it walks off the map, it is in no room that seeds could grow in.
    gPathEdge* road = giant.GetCurEdge();
    giant.SetCurEdge(nullptr);
    gUtil::Treant_SpawnWeeant(giant);
    EXPECT_EQ(countSeeds(), 0);
    giant.SetCurEdge(road);

    giant.Kill();
    // No step is run between the death and the sowing, so both fall in the same one.
    gUtil::Treant_SpawnWeeant(giant);

    const auto countWeeants = [] {
        // The giant belongs to the same party, so it has to be left out of the count.
        return std::ranges::count_if(UnitsOf(PARTY_ENEMY), [](gUnit* unit) { return !unit->AsGiant(); });
    };
    ASSERT_TRUE(StepUntil([&] { return countWeeants() == 3; }, 5));
    const gUnit& weeant = *UnitsOf(PARTY_ENEMY).back();
    EXPECT_NEAR(weeant.GetFeet().y, 221, GROUND_WIDTH + 2);
    // node9 lies further along the giant's route, so passing it shows that the weeant has taken up
    // that route.
    EXPECT_TRUE(StepUntil([&] { return weeant.GetPosition().x < Node("node9")->Position.x; }));
}

}  // namespace
