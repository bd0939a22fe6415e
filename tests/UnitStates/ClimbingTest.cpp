/*
 * Checks what keeps a unit on a giant's limb and what takes it off: the tilt of the limb and, for
 * a soldier, a change of its tower's targeting. SetUp plays the battle until a soldier has climbed
 * up and is striking, so the tests begin in the middle of a fight. They then turn the giant or
 * redirect the tower, step the battle and read the unit's state.
 */
#include "UnitStates/UnitAttack.h"
#include "UnitStates/UnitClimbOffGiant.h"
#include "UnitStates/UnitFalling.h"
#include "UnitStates/UnitRiding.h"
#include "UnitStates/UnitSwing.h"
#include "giants/TestGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "towers/gTower.h"
#include "world/gPathEdge.h"

namespace {

// A swordsman at the weak point of a giant that creeps past its tower and does not hit back.
class ClimbingTest : public GiantTest {
protected:
    void SetUp() override {
        m_tower = &BuildTower(TOWER_SWORDSMAN, "node7");
        m_giant = &SpawnGiant({"node6", "node7", "node8", "node9"}, 0.2);
        m_giant->SetStateFlags(UNITSTATE_NOATTACK);
        m_soldier = m_tower->GetUnits().at(0);
        StartWaves();
        // A fatal failure here keeps the test body from running, so the tests may rely on a
        // soldier that is striking.
        ASSERT_TRUE(StepUntil([&] { return IsStriking(); }));
    }

    bool IsStriking() const { return m_soldier->IsClimbingGiant() && m_soldier->IsInState<UnitAttack>(); }
    void TiltGiant(double degrees) { m_giant->GetMovie()->SetRotation(degrees); }

    gTower* m_tower = nullptr;
    gGiant* m_giant = nullptr;
    gUnit* m_soldier = nullptr;
};

TEST_F(ClimbingTest, ASoldierRightsItselfSwingsOrFallsByHowFarTheLimbTilts) {
    // Each angle replaces the last, so the giant turns by 15 degrees, then by 30 (from 15 to -15),
    // then by 75 (from -15 to 60), and the soldier's answer grows with the turn.
    TiltGiant(15);
    StepSeconds(0.5);
    EXPECT_TRUE(IsStriking());
    EXPECT_NEAR(m_soldier->GetTilt(), 0, 1e-6);

    TiltGiant(-15);
    Step(2);
    ASSERT_TRUE(m_soldier->IsInState<UnitSwing>());
    EXPECT_EQ(m_soldier->GetCurrentAnim(), ANIM_HANGING);
    ASSERT_TRUE(StepUntil([&] { return IsStriking(); }, 10));
    EXPECT_NEAR(m_soldier->GetTilt(), 0, 1e-6);
    EXPECT_LT(m_soldier->GetWorldPos().Distance(m_giant->GetWorldWeakPoint()), 20);

    TiltGiant(60);
    Step(3);
    EXPECT_TRUE(m_soldier->IsInState<UnitFalling>());
    EXPECT_FALSE(m_soldier->IsClimbingGiant());
}

TEST_F(ClimbingTest, AnEnemyCannotSwing) {
    gUnit& rider = SpawnEnemyOn("Orc", {"node7", "node8"});
    // Neither a blow of its own nor the swordsman's can now decide what becomes of the rider.
    rider.SetStateFlags(UNITSTATE_NOATTACK | UNITSTATE_INVINCIBLE);
    const Vec2 weakPoint = m_giant->GetWorldWeakPoint();
    rider.AttachToPathEdge(m_giant->GetWeakPointEdge(), weakPoint.x, weakPoint.y);
    rider.HoldOnTo(*m_giant->GetWeakLimb());
    const gPathNode& seat = *m_giant->GetWeakLimb()->FindNode("Torso_node1");
    auto& riding = rider.GetRootState().GetState<UnitRiding>();
    riding.SetWaypoint({Node("node8")});
    rider.GetRootState().SetChild(&riding);
    riding.SetPosition(seat.Position, seat.GetFirstEdge());
    ASSERT_TRUE(StepUntil([&] { return rider.IsClimbing(); }, 5));
    Step(2);

    // This turn of 25 degrees is smaller than the 30 that a soldier answers with a swing, yet the
    // rider falls.
    TiltGiant(25);
    Step(2);
    EXPECT_TRUE(rider.IsInState<UnitFalling>());
}

TEST_F(ClimbingTest, ASoldierThatIsCalledOffClimbsDownAndStepsOntoTheRoad) {
    m_tower->SetTargetingPriority(gTower::TARGETING_MINIONSONLY);
    ASSERT_TRUE(StepUntil([&] { return m_soldier->IsInState<UnitClimbOffGiant>(); }));
    ASSERT_TRUE(StepUntil([&] { return !m_soldier->IsClimbingGiant(); }));
    EXPECT_FALSE(m_soldier->IsAirborne());
    EXPECT_TRUE(m_soldier->GetCurEdge()->IsMapEdge());
    EXPECT_EQ(m_soldier->GetMovie()->Parent(), &IGame::GetLayer(LAYER_OBJECT));

    // The climb is over before the walk is. A root child without a child of its own means that the
    // soldier has nothing left to do.
    ASSERT_TRUE(StepUntil([&] { return !m_soldier->GetRootState().GetChild()->GetChild(); }));
    EXPECT_LT(m_soldier->GetFeet().Distance(m_tower->GetPosition()), gTower::TOWER_WIDTH);
    EXPECT_EQ(m_soldier->GetCurUnitDesc().HP, m_soldier->GetUnitDesc().HP);
}

}  // namespace
