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

// The shift that lines an area up with an edge, of an obstacle or of the view, leaves it clear however the
// sum of that edge and the area's place rounds: it glides no further than to that edge. Here the area pokes
// into an obstacle, whose edges no double holds exactly, from each side by a little less than each amount
// up to ten pixels, or pokes out of the view past its top; the view may glide only across that edge.
TEST(ClearViewTest, AnAreaIsBroughtJustToTheEdgeThatItMustClear) {
    const Rect obstacle{300.3, 200.7, 100.9, 39.648};
    const Rect area{0, 0, 48, 40};
    struct Side {
        const char* name;
        Vec2 poke;  // the area's place for one pixel of poking in
        Vec2 out;   // the way out
    };
    const Side sides[] = {
        {"left", {obstacle.x - area.width + 1, obstacle.y}, {-1, 0}},
        {"right", {obstacle.Right() - 1, obstacle.y}, {1, 0}},
        {"top", {obstacle.x, obstacle.y - area.height + 1}, {0, -1}},
        {"bottom", {obstacle.x, obstacle.Bottom() - 1}, {0, 1}},
    };
    int tried = 0;
    for (const Side& side : sides) {
        const Rect room = side.out.x != 0 ? Rect{-1000, 0, 2000, 0} : Rect{0, -1000, 0, 2000};
        for (double depth = 0.001; depth < 10; depth += 0.0137) {
            const Rect poking{side.poke.x - side.out.x * (depth - 1), side.poke.y - side.out.y * (depth - 1),
                              area.width, area.height};
            const ClearView::Shift shift = ClearView::LeastShift(poking, VIEW, {&obstacle, 1}, room);
            const Vec2 expected = side.out * depth;
            ASSERT_NEAR(shift.glide.x, expected.x, 1e-6) << side.name << " by " << depth;
            ASSERT_NEAR(shift.glide.y, expected.y, 1e-6) << side.name << " by " << depth;
            EXPECT_EQ(shift.move.SqLength(), 0) << side.name << " by " << depth;
            ++tried;
        }
    }
    // Past the top of the view, under the counters as the HUD draws them, as a layout's first view may put a
    // tower spot.
    const Rect counters{-8.648, -8.648, 240.148, 39.648};
    for (double top = -30; top < 0; top += 0.0137) {
        const Rect high{87.5, top, 48, 40};
        const ClearView::Shift shift = ClearView::LeastShift(high, VIEW, {&counters, 1}, {0, -1000, 0, 2000});
        ASSERT_NEAR(shift.glide.y, counters.Bottom() - top, 1e-6) << "from " << top;
        ++tried;
    }
    EXPECT_GT(tried, 4000);
}

}  // namespace
