/*
 * Checks how units get about: walking, climbing, falling, being thrown, gliding and drowning, and
 * what their arrival costs the castle. The tests put a unit on a route or in the air, send it a
 * message and step the battle until its state, place or wounds show the outcome. World y grows
 * downward, so a greater y lies lower, and a fall on the field ends at ROAD_Y. Many tests close
 * with ExpectToReachTheCastle, which shows that the unit found its way again.
 */
#include <algorithm>

#include "FieldTest.h"
#include "UnitStates/UnitClimbTo.h"
#include "UnitStates/UnitFalling.h"
#include "UnitStates/UnitGotoGoal.h"
#include "UnitStates/UnitParachute.h"
#include "UnitStates/UnitThrown.h"
#include "engine/SoundMgr.h"
#include "world/gPathNode.h"

namespace {

class MovementTest : public FieldTest {
protected:
    MovementTest() { StartFieldWithoutHero(); }

    // In mid-air beside the cliff, with nothing below but the road.
    static gUnit& WalkerAbove(std::string_view type, double height) {
        // Made on the road so that it has a route to the goal, and only then lifted. A height of
        // 150 puts it at y 50, and it stays up until the test lets it fall or throws it.
        gUnit& unit = Walker(type, -100);
        unit.SetPosition(-100, ROAD_Y - height);
        return unit;
    }

    // Compares with the health at the time of the call, so it can be used again in one battle. No
    // other enemy may arrive during the wait, or the loss would be more than one.
    void ExpectToReachTheCastle(const gUnit& unit) {
        const int castle = Game().GetCurHP();
        EXPECT_TRUE(StepUntil([&] { return unit.IsDestroyed(); })) << Doing(unit);
        EXPECT_EQ(Game().GetCurHP(), castle - 1);
    }
};

TEST_F(MovementTest, AnEnemyWalksClimbsAndCostsTheCastleOnlyOnceOffTheMap) {
    const gUnit& orc = SpawnEnemyOn("Orc", {"top", "brink", "c", "goal"});
    StepSeconds(1);
    EXPECT_NEAR(orc.GetVelocity().Length(), orc.GetUnitDesc().Speed, 1e-9);
    EXPECT_EQ(orc.GetMovie()->scaleX, -1);
    const double rating = orc.m_distanceRating;

    ASSERT_TRUE(StepUntil([&] { return orc.GetPosition().y > 100; }));
    EXPECT_TRUE(orc.IsClimbing());
    EXPECT_EQ(orc.GetCurrentAnim(), ANIM_CLIMB);
    EXPECT_NEAR(orc.GetVelocity().Length(), orc.GetUnitDesc().ClimbSpeed, 1e-9);
    EXPECT_LT(orc.m_distanceRating, rating);

    // Past its last waypoint the unit has no edge and walks on freely. The castle has lost nothing
    // yet; that comes when the unit is gone from the map.
    ASSERT_TRUE(StepUntil([&] { return !orc.GetCurEdge(); }));
    EXPECT_NEAR(orc.GetFeet().y, ROAD_Y + orc._offset, 1);
    EXPECT_EQ(Game().GetCurHP(), MAX_PLAYER_HP);
    ExpectToReachTheCastle(orc);
}

// The road that it lands on leads back past its last waypoint, the way that it came.
TEST_F(MovementTest, AUnitThatFallsAfterItsLastWaypointGoesOnLeavingTheWayItWent) {
    gUnit& orc = SpawnEnemyOn("Orc", {"a", "b"});
    ASSERT_TRUE(StepUntil([&] { return !orc.GetCurEdge(); }));
    const Vec2 way = orc.GetVelocity();
    ASSERT_GT(way.x, 0);
    Step(10);
    orc.SendMessage(MSG_FALL);
    ASSERT_TRUE(orc.IsInState<UnitFalling>());
    ASSERT_TRUE(StepUntil([&] { return !orc.IsInState<UnitFalling>(); }, 3));
    EXPECT_EQ(orc.GetVelocity(), way);
    ExpectToReachTheCastle(orc);
}

TEST_F(MovementTest, AUnitWithoutARouteFindsTheGoal) {
    gUnit& orc = Dummy("Orc", 300);
    // Enters the state without giving it waypoints. The throw then takes the unit off its place,
    // so it has to find the way from wherever it lands.
    orc.GetRootState().Enter<UnitGotoGoal>();
    orc.SendMessage(MSG_THROWUNIT, ThrowForce{{-5, -5}, 0.9});
    ExpectToReachTheCastle(orc);
}

TEST_F(MovementTest, InteriorsPutAUnitBehindTheSceneryOrHideIt) {
    const gUnit& orc = SpawnEnemyOn("Orc", {"mouth", "goal"});
    const struct {
        double X;
        int Layer;
        bool bVisible;
    } places[] = {{-550, LAYER_OBJECT, true},
                  {-450, LAYER_BG, true},
                  {-350, LAYER_BG, false},
                  {-250, LAYER_OBJECT, true}};
    // One point within each stretch, in the order in which the unit walks through them; the waits
    // rely on x growing from one to the next.
    for (const auto& place : places) {
        ASSERT_TRUE(StepUntil([&] { return X(orc) > place.X; }));
        EXPECT_EQ(orc.GetMovie()->Parent(), &IGame::GetLayer(place.Layer)) << place.X;
        EXPECT_EQ(orc.GetMovie()->visible, place.bVisible) << place.X;
    }
}

TEST_F(MovementTest, AFallHurtsByItsHeightAndTheUnitGetsUpAgain) {
    // From 50 upwards the damage equals the height; a fall of 49 does none.
    for (const auto& [height, damage] : {std::pair{49, 0}, {50, 50}, {150, 150}}) {
        gUnit& orc = WalkerAbove("Orc", height);
        orc.SendMessage(MSG_FALL);
        // The pose of a dead unit also serves one that lies stunned by its fall: 1.9 seconds later
        // it has not moved, and then it gets up.
        ASSERT_TRUE(StepUntil([&] { return orc.GetCurrentAnim() == ANIM_DEAD_END; }, 3));
        EXPECT_EQ(Wounds(orc), damage);
        StepSeconds(1.9);
        EXPECT_EQ(X(orc), -100);
        ExpectToReachTheCastle(orc);
    }
    EXPECT_EQ(Deeds(ACV_WHATGOESUP), 0);
}

// Were it to take up the fight at once, it would stop falling and fight where it hangs.
TEST_F(MovementTest, AnEnemyEngagedAsItFallsLandsBeforeItFights) {
    gUnit& orc = WalkerAbove("Orc", 150);
    gUnit& soldier = Dummy("Barbarian", -80, PARTY_PLAYER);
    orc.SendMessage(MSG_FALL);
    Step(3);
    orc.SendMessage(MSG_ENGAGE, &soldier);
    EXPECT_TRUE(orc.IsInState<UnitFalling>());

    // The order came during the fall and is kept until the landing, when the enemy turns to the
    // soldier without being told again.
    ASSERT_TRUE(StepUntil([&] { return orc.GetAttackTarget() != nullptr; }, 2));
    EXPECT_EQ(orc.GetAttackTarget(), &soldier);
    EXPECT_GE(orc.GetPosition().y, ROAD_Y);
    EXPECT_EQ(Wounds(orc), 150);

    // One that dies of the fall has nobody left to fight.
    gUnit& frail = WalkerAbove("Orc", 150);
    // The fall of 150 costs 150, more than the 100 left, so the landing kills.
    frail.GetCurUnitDesc().HP = 100;
    frail.SendMessage(MSG_FALL);
    frail.SendMessage(MSG_ENGAGE, &soldier);
    ASSERT_TRUE(StepUntil([&] { return frail.IsDead(); }, 2));
    // Gives the order that was kept during the fall a chance to be taken up, which must not happen
    // for a dead unit.
    Step(2);
    EXPECT_EQ(frail.GetAttackTarget(), nullptr);
}

TEST_F(MovementTest, AUnitKilledOnALadderFallsBeforeItFades) {
    gUnit& orc = SpawnEnemyOn("Orc", {"brink", "goal"});
    ASSERT_TRUE(StepUntil([&] { return orc.GetPosition().y > 50; }));
    orc.Kill();
    EXPECT_TRUE(orc.IsInState<UnitFalling>());
    ASSERT_TRUE(StepUntil([&] { return orc.IsDestroyed(); }, 5));
    EXPECT_GE(orc.GetPosition().y, ROAD_Y);
}

TEST_F(MovementTest, AThrowAlongTheGroundIsHarmlessAndOneOverTheBrinkKills) {
    gUnit& pushed = Walker("Barbarian", 100);
    pushed.Throw({{-3, 0}, 0.9});
    gUnit& flung = SpawnEnemyOn("Barbarian", {"ledge", "goal"});
    ASSERT_TRUE(StepUntil([&] { return !pushed.IsInState<UnitThrown>(); }, 1.5));
    // The push shrinks to 0.9 of itself at every step: 3, 2.7, 2.43 and 2.187 make 10.317, so the
    // unit ends at 89.683. The throw is over after these four.
    EXPECT_NEAR(X(pushed), 100 - 3 * (1 + 0.9 + 0.81 + 0.729), 1e-6);
    EXPECT_EQ(Wounds(pushed), 0);

    ASSERT_TRUE(StepUntil([&] { return X(flung) > -220; }));
    flung.Throw({{6, -8}, 0.95});
    ASSERT_TRUE(StepUntil([&] { return flung.IsDead(); }, 3));
    EXPECT_NEAR(flung.GetFeet().y, ROAD_Y, 1e-6);
    // The unit that was only pushed does not count; the one death by a throw does.
    EXPECT_EQ(Deeds(ACV_WHATGOESUP), 1);
    EXPECT_TRUE(StepUntil([&] { return flung.IsDestroyed(); }, 5));
}

TEST_F(MovementTest, MoreBodiesCanLandAtOnceThanMayBeHeard) {
    std::vector<gUnit*> crowd;
    for (int i = 0; i < 30; ++i) crowd.push_back(&WalkerAbove("Orc", 100));
    for (gUnit* orc : crowd) orc->SendMessage(MSG_FALL);
    // All fall from the same height and were sent off together, so the wounds of the last mean
    // that the others have landed too.
    ASSERT_TRUE(StepUntil([&] { return Wounds(*crowd.back()) > 0; }, 3));
    // One more of the same sound is refused, as the landings have used up what may play at once.
    EXPECT_FALSE(SoundMgr::GetInstance().PlaySound("body_fall"));
}

TEST_F(MovementTest, AParatrooperGlidesDownLaddersFallsAndThrows) {
    gUnit& climbing = SpawnEnemyOn("Paratrooper", {"ledge", "goal"});
    gUnit& falling = WalkerAbove("Paratrooper", 200);
    gUnit& thrown = WalkerAbove("Paratrooper", 200);
    falling.SendMessage(MSG_FALL);
    thrown.Throw({{3, -3}, 0.9});

    Step(2);
    EXPECT_TRUE(falling.IsInState<UnitParachute>());
    EXPECT_TRUE(thrown.IsInState<UnitParachute>());
    ASSERT_TRUE(StepUntil([&] { return climbing.GetPosition().y > 120; }));
    EXPECT_TRUE(climbing.IsInState<UnitParachute>());
    EXPECT_NEAR(climbing.GetVelocity().Length(), PARACHUTE_SPEED, 1e-9);

    // Each of the three gets to the castle and costs it one point.
    ASSERT_TRUE(StepUntil([] { return Game().GetCurHP() == MAX_PLAYER_HP - 3; }));
    EXPECT_EQ(Wounds(climbing) + Wounds(falling) + Wounds(thrown), 0);
}

TEST_F(MovementTest, AParatrooperKilledInTheAirLosesItsCanopy) {
    const auto canopies = [] {
        return std::ranges::count_if(IGame::GetLayer(LAYER_OBJECT).Children(),
                                     [](const auto& child) { return child->ClassName() == "sprParachute"; });
    };
    gUnit& paratrooper = WalkerAbove("Paratrooper", 300);
    paratrooper.SendMessage(MSG_FALL);
    StepSeconds(2);
    EXPECT_EQ(canopies(), 1);
    paratrooper.Kill();
    // Checked without a step in between: the canopy goes with the death itself, while the body
    // still has to fall.
    EXPECT_EQ(canopies(), 0);
    ASSERT_TRUE(StepUntil([&] { return paratrooper.IsDestroyed(); }, 5));
    EXPECT_GE(paratrooper.GetPosition().y, ROAD_Y);
}

TEST_F(MovementTest, AnEnemyCutOffInARiverDrownsButOneThatBelongsThereWadesOn) {
    StartOnMap("riverside_cliffs");
    const gUnit& wader = SpawnEnemyOn("Orc", {"water2", "water3"});
    gUnit& castaway = SpawnEnemyOn("OrcWarchief", {"lower1", "lower9"});
    // Moved onto the wader's edge, which is no part of its own route. Both are then in the same
    // water, and only the one whose route runs there survives.
    castaway.AttachToPathEdge(wader.GetCurEdge(), 0, 400);
    castaway.SendMessage(MSG_FALL);
    EXPECT_TRUE(StepUntil([&] { return castaway.IsDead(); }, 4));
    ExpectToReachTheCastle(wader);
}

TEST_F(MovementTest, ALockedUnitIgnoresEverythingUntilItIsUnlocked) {
    gUnit& orc = Walker("Orc", 300);
    Step(5);
    orc.SendMessage(MSG_LOCKUNIT);
    const Vec2 position = orc.GetPosition();
    // Refused outright, not kept for later: once unlocked, the unit simply walks on to the castle.
    EXPECT_FALSE(orc.SendMessage(MSG_THROWUNIT, ThrowForce{{5, -5}, 0.9}));
    EXPECT_FALSE(orc.SendMessage(MSG_STUNNED, 1.0));
    StepSeconds(2);
    EXPECT_EQ(orc.GetPosition(), position);
    orc.SendMessage(MSG_UNLOCKUNIT);
    ExpectToReachTheCastle(orc);
}

}  // namespace
