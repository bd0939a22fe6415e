#include "core/ClearView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr Rect VIEW{0, 0, 750, 450};
constexpr Rect COUNTERS{0, 0, 240, 39};
constexpr Rect NO_ROOM{};

struct Case {
    const char* what;
    Rect area;
    std::vector<Rect> obstacles;
    Rect room;  // for the view's glide
    Vec2 glide;
    Vec2 move;
};

// A menu belongs by its tower: the view glides where it can, and the menu moves away only by what is left.
TEST(ClearViewTest, TheAreaMovesOnlyAsFarAsTheViewCannotGlide) {
    const Case cases[] = {
        {"already clear", {300, 100, 100, 100}, {COUNTERS}, {-50, -50, 100, 100}, {}, {}},
        {"above the view, with room", {300, -20, 100, 100}, {}, {0, 0, 0, 100}, {0, 20}, {}},
        {"above the view, without room", {300, -20, 100, 100}, {}, NO_ROOM, {}, {0, 20}},
        {"above the view, with some room", {300, -20, 100, 100}, {}, {0, 0, 0, 8}, {0, 8}, {0, 12}},
        {"under the counters", {200, -20, 150, 200}, {COUNTERS}, {-100, -100, 200, 200}, {40, 20}, {}},
        // Sideways would be the shorter way out, but it would take the area away from where it belongs.
        {"under the counters, room above only",
         {200, -20, 150, 200},
         {COUNTERS},
         {0, 0, 0, 100},
         {0, 59},
         {}},
        {"under the counters, the view held", {200, -20, 150, 200}, {COUNTERS}, NO_ROOM, {}, {40, 20}},
        {"past the right edge, room to the left only",
         {700, 200, 100, 100},
         {},
         {-30, 0, 30, 0},
         {-30, 0},
         {-20, 0}},
        {"too big to be clear", {-10, 100, 800, 100}, {}, NO_ROOM, {}, {10, 0}},
    };
    for (const Case& c : cases) {
        const ClearView::Shift shift = ClearView::LeastShift(c.area, VIEW, c.obstacles, c.room);
        EXPECT_NEAR(shift.glide.x, c.glide.x, 1e-9) << c.what;
        EXPECT_NEAR(shift.glide.y, c.glide.y, 1e-9) << c.what;
        EXPECT_NEAR(shift.move.x, c.move.x, 1e-9) << c.what;
        EXPECT_NEAR(shift.move.y, c.move.y, 1e-9) << c.what;
    }
}

}  // namespace
