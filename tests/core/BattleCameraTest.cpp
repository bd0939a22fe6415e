/*
 * Advances a BattleCamera one Update at a time and reads back scroll, tilt and clamped position,
 * to check how scrolling gains speed and how shakes overlap and end.
 */
#include "core/BattleCamera.h"

#include <gtest/gtest.h>

#include "core/Constants.h"

namespace {

double ScrollOneStep(BattleCamera& camera, double direction) {
    const double before = camera.GetScroll().x;
    camera.Steer({direction, 0});
    camera.Update();
    return camera.GetScroll().x - before;
}

TEST(BattleCameraTest, ScrollingGathersSpeedAndStopsAtOnce) {
    BattleCamera camera;
    EXPECT_EQ(ScrollOneStep(camera, 1), SCROLL_SPEED);
    EXPECT_EQ(ScrollOneStep(camera, 1), SCROLL_SPEED + SCROLL_ACCEL);
    for (int i = 0; i < FPS; ++i) ScrollOneStep(camera, 1);
    EXPECT_EQ(ScrollOneStep(camera, 1), MAX_SCROLL_SPEED);
    // Turning round starts at the base speed again, without first slowing through zero.
    EXPECT_EQ(ScrollOneStep(camera, -1), -SCROLL_SPEED);
    EXPECT_EQ(ScrollOneStep(camera, 0), 0);
    EXPECT_FALSE(camera.IsScrolling());
}

TEST(BattleCameraTest, AShakeLastsItsTimeAndNeverShowsWhatIsOffTheMap) {
    const Rect map{-500, -300, 1000, 600};
    BattleCamera camera;
    camera.SetScroll({9999, -9999});
    EXPECT_EQ(camera.ClampTo(map), (Vec2{500, GAMESCREEN_HEIGHT - 300}));

    camera.Shake(1, 2);
    // The second call has a smaller first argument and must not shorten the shake: the tilt lasts
    // for FPS updates and is zero on the next.
    camera.Shake(0.3, 15);
    double greatestTilt = 0;
    for (int step = 1; step <= FPS; ++step) {
        camera.Update();
        EXPECT_NE(camera.GetTilt(), 0);
        EXPECT_LE(camera.ClampTo(map).x, 500);
        greatestTilt = std::max(greatestTilt, std::abs(camera.GetTilt()));
    }
    EXPECT_GT(greatestTilt, 0.5);
    camera.Update();
    EXPECT_EQ(camera.GetTilt(), 0);
}

}  // namespace
