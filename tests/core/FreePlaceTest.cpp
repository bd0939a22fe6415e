#include "core/FreePlace.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr Rect VIEW{0, 0, 750, 450};
constexpr Rect COUNTERS{0, 0, 240, 39};
constexpr Rect TOOLTIP{0, 0, 100, 50};             // placed by its top-left corner
constexpr Rect BUTTON = Rect::Around({}, 20, 20);  // placed by its middle
constexpr Vec2 MIDDLE{300, 200};

struct Case {
    const char* what;
    Rect area;
    std::vector<Rect> hidden;
    std::vector<FreePlace::Disc> shunned;
    std::vector<Vec2> wishes;
    std::optional<Vec2> place;
};

// A caller lists its wishes best first, and takes its own fallback where none is free.
TEST(FreePlaceTest, TheFirstWishThatLiesInTheViewAndHidesNothingWins) {
    const Case cases[] = {
        {"free at once", TOOLTIP, {COUNTERS}, {}, {{300, 100}, {500, 100}}, Vec2{300, 100}},
        {"the first free in order, not the nearest",
         TOOLTIP,
         {COUNTERS},
         {},
         {{100, 10}, {600, 300}, {150, 39}},
         Vec2{600, 300}},
        {"touching an obstacle hides nothing", TOOLTIP, {COUNTERS}, {}, {{240, 0}}, Vec2{240, 0}},
        {"touching the edges of the view",
         TOOLTIP,
         {},
         {},
         {{650.5, 0}, {0, 400.5}, {650, 400}},
         Vec2{650, 400}},
        {"placed by its middle, within the view", BUTTON, {}, {}, {{9, 200}, {10, 10}}, Vec2{10, 10}},
        {"within a disc", BUTTON, {}, {{{400, 200}, 60}}, {{340.5, 200}, {340, 200}}, Vec2{340, 200}},
        {"nothing free: the caller's fallback",
         TOOLTIP,
         {COUNTERS},
         {},
         {{-1, 100}, {100, 38.5}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const FreePlace rule{c.area, VIEW, c.hidden, c.shunned};
        const std::optional<Vec2> place = rule.First(c.wishes);
        const Vec2 shown = place.value_or(Vec2{-1, -1});
        EXPECT_EQ(place, c.place) << c.what << ": " << shown.x << ", " << shown.y;
    }
}

// Where a thing would stand is taken, it moves to the nearest place that is free, however the free room is
// shaped: a notch between obstacles, the rim of a disc, where two rims cross.
TEST(FreePlaceTest, TheNearestFreePlaceIsTheLeastMove) {
    const Rect wall{400, 0, 20, 450};
    const struct {
        const char* what;
        Rect area;
        std::vector<Rect> hidden;
        std::vector<FreePlace::Disc> shunned;
        Vec2 place;
        Vec2 towards;
        std::optional<Vec2> nearest;
    } cases[] = {
        {"free already", TOOLTIP, {COUNTERS}, {}, {300, 100}, {300, 100}, Vec2{300, 100}},
        {"off the counters, the short way", TOOLTIP, {COUNTERS}, {}, {100, 20}, {100, 20}, Vec2{100, 39}},
        {"into the view", TOOLTIP, {}, {}, {700, 420}, {700, 420}, Vec2{650, 400}},
        {"off the counters and into the view", TOOLTIP, {COUNTERS}, {}, {-20, 10}, {-20, 10}, Vec2{0, 39}},
        {"into the notch that two obstacles leave",
         BUTTON,
         {{0, 0, 290, 450}, {290, 0, 100, 185}, {310, 185, 100, 265}},
         {},
         {300, 180},
         {300, 180},
         Vec2{300, 195}},
        {"a gap too narrow is passed over",
         BUTTON,
         {{0, 0, 295, 450}, {305, 0, 445, 450}},
         {},
         {300, 200},
         {300, 200},
         std::nullopt},
        {"out of a disc, straight away from its middle",
         BUTTON,
         {},
         {{{310, 200}, 50}},
         {300, 200},
         {300, 200},
         Vec2{260, 200}},
        {"where two discs cross",
         BUTTON,
         {},
         {{{270, 200}, 50}, {{330, 200}, 50}},
         {300, 200},
         {300, 260},
         Vec2{300, 240}},
        {"where a disc meets a wall",
         BUTTON,
         {{0, 0, 360, 450}, wall},
         {{{400, 200}, 50}},
         {390, 200},
         {390, 449},
         Vec2{370, 240}},
        {"of two places as near, the one towards the entry",
         BUTTON,
         {Rect::Around(MIDDLE, 40, 40)},
         {},
         MIDDLE,
         {300, 0},
         Vec2{300, 170}},
        {"and the other way", BUTTON, {Rect::Around(MIDDLE, 40, 40)}, {}, MIDDLE, {300, 449}, Vec2{300, 230}},
        {"wider than the view", {0, 0, 800, 50}, {COUNTERS}, {}, {0, 100}, {0, 100}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Vec2> nearest =
            FreePlace{c.area, VIEW, c.hidden, c.shunned}.Nearest(c.place, c.towards);
        ASSERT_EQ(nearest.has_value(), c.nearest.has_value()) << c.what;
        if (!nearest) continue;
        EXPECT_NEAR(nearest->x, c.nearest->x, 1e-6) << c.what << ": " << nearest->x << ", " << nearest->y;
        EXPECT_NEAR(nearest->y, c.nearest->y, 1e-6) << c.what << ": " << nearest->x << ", " << nearest->y;
    }
}

// Against every place on a fine grid, over crowded screens: what the rule finds is free, and no free place is
// nearer.
TEST(FreePlaceTest, NoFreePlaceOnAGridIsNearerThanTheOneFound) {
    constexpr double STEP = 1;
    unsigned seed = 1;
    const auto next = [&seed](double below) {
        seed = seed * 1103515245 + 12345;
        return below * ((seed >> 8) % 65536) / 65536;
    };
    constexpr Rect SMALL{0, 0, 300, 200};
    for (int layout = 0; layout < 60; ++layout) {
        std::vector<Rect> hidden;
        for (int i = 0; i < 6; ++i) hidden.push_back({next(280), next(180), 10 + next(60), 10 + next(60)});
        std::vector<FreePlace::Disc> shunned;
        for (int i = 0; i < 3; ++i) shunned.push_back({{next(300), next(200)}, 10 + next(30)});
        const Vec2 place{next(300), next(200)};
        const FreePlace rule{BUTTON, SMALL, hidden, shunned};
        const std::optional<Vec2> found = rule.Nearest(place);
        const double distance = found ? found->Distance(place) : 1e9;
        if (found) {
            EXPECT_TRUE(rule.IsFree(*found)) << "layout " << layout;
        }
        for (double y = 0; y <= SMALL.height; y += STEP) {
            for (double x = 0; x <= SMALL.width; x += STEP) {
                const Vec2 other{x, y};
                if (other.Distance(place) < distance - 1e-6 && rule.IsFree(other)) {
                    ADD_FAILURE() << "layout " << layout << ": " << x << ", " << y
                                  << " is free and nearer than " << distance;
                    y = x = 1e9;
                }
            }
        }
    }
}

}  // namespace
