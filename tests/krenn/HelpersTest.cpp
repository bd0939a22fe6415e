/*
 * Checks the small helpers for angles, geometry and collisions against worked values, mostly at
 * their edges: half turns, parallel lines and shapes that just touch. The last test drives a stack
 * of states and compares the order of their calls with a log.
 */
#include <gtest/gtest.h>

#include "krenn/kMath.h"
#include "krenn/kUtil.h"
#include "krenn/kVecUtil.h"
#include "krenn/krCollision.h"
#include "krenn/vrStateMgr.h"

namespace {

TEST(TurningTest, TakesTheShortWayAndLandsExactly) {
    struct Case {
        double from, to, shortest, turnOfFive;
    };
    // From 170 to -170 the plain difference is -340, and a full turn more makes it 20. A half turn
    // keeps its sign. From 179 to -179 just 2 degrees are left, less than the step of 5, so the
    // turn is -358, which lands on -179 itself and not on 181.
    for (const Case& c : {Case{170, -170, 20, 5},
                          {0, 180, 180, 5},
                          {0, -180, -180, -5},
                          {179, -179, 2, -358},
                          {0, 200, -160, -5}}) {
        EXPECT_EQ(kMath::CalcMinDeg(c.from, c.to), c.shortest);
        EXPECT_EQ(kUtil::CalcTurnDeg(c.from, c.to, 5), c.turnOfFive);
    }
    // The fraction is dropped, not rounded up to six seconds.
    EXPECT_EQ(kUtil::FormatTime(3725.9), "01:02:05");
}

TEST(GeometryTest, FindsTheClosestPointsOfSegments) {
    struct Case {
        Vec2 a1, a2, b1, b2, closest;
    };
    for (const Case& c : {Case{{0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}},
                          {{0, 0}, {10, 0}, {5, 0}, {15, 0}, {5, 0}},
                          {{0, 0}, {10, 0}, {3, 2}, {9, 9}, {3, 0}},
                          {{0, 0}, {10, 0}, {14, -3}, {14, 3}, {10, 0}},
                          {{2, 2}, {2, 2}, {0, 9}, {1, 9}, {2, 2}}}) {
        EXPECT_NEAR(kVecUtil::GetClosestPointOnLine1(c.a1, c.a2, c.b1, c.b2).Distance(c.closest), 0, 1e-9);
    }
    EXPECT_FALSE(kVecUtil::LineLineClosestPoints({0, 0}, {1, 0}, {0, 1}, {1, 1}));
    EXPECT_EQ(kVecUtil::LineLineClosestPoints({0, 0}, {8, 0}, {4, -1}, {4, 1})->second, (Vec2{4, 0}));
    // The point lies past the end, so the distance is taken to (10, 0): 9 + 16 = 25. An endless
    // line would give 16.
    EXPECT_EQ(kVecUtil::PointToLineDistanceSq({0, 0}, {10, 0}, {13, 4}), 25);
}

TEST(GeometryTest, TurnedAndMirroredRectangles) {
    // Swaps x and y, so the half sides of 10 and 1 become 1 and 10. The point (1, 10) is then the
    // very corner, which counts as inside.
    const Matrix turnedAndMirrored{0, 1, 1, 0};
    EXPECT_TRUE(krCollision::PointInsideOrientedRect({1, 10}, {}, {10, 1}, turnedAndMirrored));
    EXPECT_FALSE(krCollision::PointInsideOrientedRect({10, 1}, {}, {10, 1}, turnedAndMirrored));

    Mat22 upright;
    upright.SetAngle(kMath::RAD90);
    EXPECT_TRUE(krCollision::TestCircleOrientedRect({0, 12}, 2.1, {}, {10, 1}, upright));
    EXPECT_FALSE(krCollision::TestCircleOrientedRect({12, 0}, 2.1, {}, {10, 1}, upright));
    // The centres are 5 apart and the radii add up to 5: touching is no hit.
    EXPECT_FALSE(krCollision::TestCircleCircle({0, 0}, 2, {3, 4}, 3));
}

struct LoggingState : vrState {
    LoggingState(const char* name, std::string& out) : log(out) { Name = name; }
    void Destroy() override { log += Name + "x "; }
    void Update() override { log += Name + "u "; }
    void BGUpdate() override { log += Name + "b "; }
    void OnMouseUp(double, double) override { log += Name + "^ "; }
    std::string& log;
};

TEST(StateStackTest, PopsOneStateAStepAndReleasesToTheStateThatWasPressed) {
    std::string log;
    vrStateMgr stack;
    for (const char* name : {"A", "B", "C"}) {
        stack.AddState(std::make_shared<LoggingState>(name, log));
        stack.GetCurState()->bDelete = *name != 'A';
        if (*name == 'B') stack.OnMouseDown(0, 0);
    }
    stack.OnMouseUp(0, 0);
    stack.Update();
    stack.Update();
    stack.OnMouseUp(0, 0);
    // B was pressed, so it gets the release though C is on top. Each update pops one state, so B,
    // marked as well, still runs once. The last release has no press before it and reaches nobody.
    EXPECT_EQ(log, "B^ Cx Bu Ab Bx Au ");
}

}  // namespace
