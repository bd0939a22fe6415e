#include "core/FreePlace.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr Rect VIEW{0, 0, 750, 450};
constexpr Rect COUNTERS{0, 0, 240, 39};
constexpr Rect TOOLTIP{0, 0, 100, 50};             // placed by its top-left corner
constexpr Rect BUTTON = Rect::Around({}, 20, 20);  // placed by its middle
constexpr Vec2 MIDDLE{300, 200};

std::vector<Vec2> Rings(double limit) {
    std::vector<Vec2> places;
    for (const Vec2 place : FreePlace::Rings(MIDDLE, 3, limit)) places.push_back(place);
    return places;
}

struct Case {
    const char* what;
    Rect area;
    std::vector<Rect> hidden;
    std::vector<Vec2> kin;
    std::vector<Vec2> wishes;
    std::optional<Vec2> place;
};

// A caller lists its wishes best first, and takes its own fallback where none is free.
TEST(FreePlaceTest, TheFirstWishThatLiesInTheViewAndHidesNothingWins) {
    const Rect onMiddle = Rect::Around(MIDDLE, 1, 1);
    const Rect nearMiddle = Rect::Around(MIDDLE, 25, 25);
    const Rect rightOfIt{nearMiddle.Right(), 0, 500, 450};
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
        {"too near one of its kind", BUTTON, {}, {{400, 200}}, {{340.5, 200}, {340, 200}}, Vec2{340, 200}},
        {"nothing free: the caller's fallback",
         TOOLTIP,
         {COUNTERS},
         {},
         {{-1, 100}, {100, 38.5}},
         std::nullopt},
        {"the rings begin at the middle", BUTTON, {}, {}, Rings(12), MIDDLE},
        {"the first ring that clears it, from its right",
         BUTTON,
         {onMiddle},
         {},
         Rings(12),
         MIDDLE + Vec2{12, 0}},
        {"the nearest ring first", BUTTON, {nearMiddle}, {}, Rings(30), MIDDLE + Vec2{24, 0}},
        // The rings turn clockwise: below the middle comes before above it.
        {"round the ring from the right",
         BUTTON,
         {nearMiddle, rightOfIt},
         {},
         Rings(24),
         MIDDLE + Vec2::FromAngle(2 * std::numbers::pi * 12 / 51) * 24},
        {"nothing free within the rings", BUTTON, {nearMiddle}, {}, Rings(21), std::nullopt},
    };
    for (const Case& c : cases) {
        const FreePlace rule{c.area, VIEW, c.hidden, c.kin, 60};
        const std::optional<Vec2> place = rule.First(c.wishes);
        const Vec2 shown = place.value_or(Vec2{-1, -1});
        EXPECT_EQ(place, c.place) << c.what << ": " << shown.x << ", " << shown.y;
    }
}

// A tower's tooltip that finds no free place of its own is moved off what it hides, as little as will do.
TEST(FreePlaceTest, ANudgeMovesTheThingTheLeastThatFreesIt) {
    const struct {
        const char* what;
        Vec2 place;
        std::optional<Vec2> nudged;
    } cases[] = {
        {"free already", {300, 100}, Vec2{300, 100}},
        {"off the counters, the short way", {100, 20}, Vec2{100, 39}},
        {"into the view", {700, 420}, Vec2{650, 400}},
        {"off the counters and into the view", {-20, 10}, Vec2{0, 39}},
    };
    const Rect hidden[] = {COUNTERS};
    for (const auto& c : cases) {
        const std::optional<Vec2> nudged = FreePlace{TOOLTIP, VIEW, hidden}.Nudged(c.place);
        ASSERT_TRUE(nudged) << c.what;
        EXPECT_EQ(*nudged, *c.nudged) << c.what << ": " << nudged->x << ", " << nudged->y;
    }
    EXPECT_FALSE((FreePlace{{0, 0, 800, 50}, VIEW, hidden}.Nudged({0, 100}))) << "wider than the view";
}

}  // namespace
