/*
 * Pins down where a rectangle may stand: inside the bounds, off the hidden rectangles and with its
 * place outside the shunned discs, where merely touching is allowed. Two tables of hand-worked
 * screens check the pick from a list of wishes and the search for the nearest free place. The
 * search then runs over generated screens, first against a grid and then against a slow reference
 * that collects corner, rim and crossing points and sorts them. Both generators start from fixed
 * seeds, so a reported layout number leads back to the same screen on the same library.
 */
#include "core/FreePlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr Rect VIEW{0, 0, 750, 450};
constexpr Rect COUNTERS{0, 0, 240, 39};
// A tested area is relative to its place: at 300, 100 this one covers 300 to 400 across and 100 to
// 150 down. In VIEW it therefore fits up to x = 750 - 100 = 650 and y = 450 - 50 = 400.
constexpr Rect TOOLTIP{0, 0, 100, 50};             // placed by its top-left corner
// Runs from -10 to 10 on both axes, so in VIEW its place must keep 10 from each edge.
constexpr Rect BUTTON = Rect::Around({}, 20, 20);  // placed by its middle
constexpr Vec2 MIDDLE{300, 200};

struct Case {
    const char* what;
    Rect area;
    std::vector<Rect> hidden;
    std::vector<FreePlace::Disc> shunned;
    std::vector<Vec2> wishes;
    // Empty where First must find none of the wishes free.
    std::optional<Vec2> place;
};

// A caller lists its wishes best first, and takes its own fallback where none is free.
TEST(FreePlaceTest, TheFirstWishThatLiesInTheViewAndHidesNothingWins) {
    // Just-missed wishes stand before the expected one, so a rule that is off by half a unit picks
    // wrongly: at 650.5 the tooltip ends at 750.5, outside the view. For a disc only the distance
    // of the place counts, not the edges of the thing: at 340, 200 the button reaches x = 350,
    // inside the disc around 400, yet its place is exactly 60 away and so free.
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
        // Only for the message; the comparison below is made on the optionals, so an empty result
        // still differs from a place at -1, -1.
        const Vec2 shown = place.value_or(Vec2{-1, -1});
        EXPECT_EQ(place, c.place) << c.what << ": " << shown.x << ", " << shown.y;
    }
}

// Where a thing would stand is taken, it moves to the nearest place that is free, however the free room is
// shaped: a notch between obstacles, the rim of a disc, where two rims cross.
TEST(FreePlaceTest, TheNearestFreePlaceIsTheLeastMove) {
    const Rect wall{400, 0, 20, 450};
    // Expected places follow from the button's half size of 10. The discs at 270 and 330 with
    // radius 50 cross 30 from either middle, so sqrt(2500 - 900) = 40 above and below, and towards
    // picks y = 240. Between the walls the button's place can be at x = 370 to 390; at 370 the rim
    // is 40 down, a move of about 44.7, while straight down at 390 it takes about 49.
    const struct {
        const char* what;
        Rect area;
        std::vector<Rect> hidden;
        std::vector<FreePlace::Disc> shunned;
        Vec2 place;
        // Settles ties only. Around MIDDLE the obstacle reaches 20 and the button 10 more, so four
        // places lie 30 away, and an entry at the top selects 300, 170.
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
        // Must be an ASSERT: the lines below dereference both optionals, and the early continue
        // covers only the case where both are empty.
        ASSERT_EQ(nearest.has_value(), c.nearest.has_value()) << c.what;
        if (!nearest) continue;
        // Rim places come out of square roots and divisions, so they are compared with a
        // tolerance.
        EXPECT_NEAR(nearest->x, c.nearest->x, 1e-6) << c.what << ": " << nearest->x << ", " << nearest->y;
        EXPECT_NEAR(nearest->y, c.nearest->y, 1e-6) << c.what << ": " << nearest->x << ", " << nearest->y;
    }
}

// Against every place on a fine grid, over crowded screens: what the rule finds is free, and no free place is
// nearer.
TEST(FreePlaceTest, NoFreePlaceOnAGridIsNearerThanTheOneFound) {
    constexpr double STEP = 1;
    unsigned seed = 1;
    // The state is shared through the reference, and unsigned overflow simply wraps. The low 8
    // bits, which repeat soonest in such a generator, are dropped, and the next 16 give a value
    // from 0 up to but not including below. The draws inside braces are evaluated left to right,
    // so the sequence is the same with any compiler that has a 32-bit unsigned.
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
        // Where nothing was found, this distance makes any free grid place count as nearer, so a
        // wrong "none" fails too.
        const double distance = found ? found->Distance(place) : 1e9;
        if (found) {
            EXPECT_TRUE(rule.IsFree(*found)) << "layout " << layout;
        }
        for (double y = 0; y <= SMALL.height; y += STEP) {
            for (double x = 0; x <= SMALL.width; x += STEP) {
                const Vec2 other{x, y};
                // The margin keeps a grid place that is equally far, but for rounding, from being
                // reported. The cheap distance check comes first and spares most grid places the
                // full test where the found one is near.
                if (other.Distance(place) < distance - 1e-6 && rule.IsFree(other)) {
                    ADD_FAILURE() << "layout " << layout << ": " << x << ", " << y
                                  << " is free and nearer than " << distance;
                    // Pushes both loop variables past their limits, so a layout reports one
                    // failure at most.
                    y = x = 1e9;
                }
            }
        }
    }
}

// The nearest free place found the plain way: every place where the free room may end, all ranked, the first
// free one taken. The rule's own walk must find this very place, to the last bit.
std::optional<Vec2> NearestByRankingAll(const FreePlace& rule, Vec2 place, Vec2 towards) {
    // Returns the place itself, not a recomputed one, so its bits stay as they were.
    if (rule.IsFree(place)) return place;
    const Rect& area = rule.area;
    const Rect& bounds = rule.bounds;
    // The values of x at which an edge of the area meets an edge of the bounds, plus the place's
    // own x for a move straight up or down. With bounds from -6 and the button's left edge at -10,
    // the first limit is -6 + 10 = 4.
    std::vector<double> xs{place.x, bounds.x - area.x, bounds.Right() - area.Right()};
    std::vector<double> ys{place.y, bounds.y - area.y, bounds.Bottom() - area.Bottom()};
    for (const Rect& obstacle : rule.hidden) {
        // The thing standing just left and just right of the obstacle: for the button and an
        // obstacle from 0 to 240, x = -10 and x = 250. The results are compared bit by bit, so
        // even regrouping these sums could make the two searches differ.
        xs.insert(xs.end(), {obstacle.x - area.Right(), obstacle.Right() - area.x});
        ys.insert(ys.end(), {obstacle.y - area.Bottom(), obstacle.Bottom() - area.y});
    }
    std::vector<Vec2> candidates;
    // The order of collection matters: the stable sort below leaves full ties in it.
    for (const double y : ys) {
        for (const double x : xs) candidates.push_back({x, y});
    }
    // Adds the two points where a vertical line (bAlongX) or a horizontal one cuts the circle;
    // across is the line's offset from the centre. Radius 50 and offset 30 give 40 to either side.
    // A negative square means that the line misses the circle.
    const auto onCircle = [&](Vec2 centre, double radius, double across, bool bAlongX, double at) {
        const double square = radius * radius - across * across;
        if (square < 0) return;
        const double side = std::sqrt(square);
        if (bAlongX) {
            candidates.insert(candidates.end(), {{at, centre.y - side}, {at, centre.y + side}});
        } else {
            candidates.insert(candidates.end(), {{centre.x - side, at}, {centre.x + side, at}});
        }
    };
    const std::span<const FreePlace::Disc> discs = rule.shunned;
    for (std::size_t i = 0; i < discs.size(); ++i) {
        const FreePlace::Disc& disc = discs[i];
        // From the very centre no direction is nearer than another, and a zero vector cannot be
        // normalized, so the way out is fixed to the right.
        const Vec2 away = place == disc.centre ? Vec2{1, 0} : (place - disc.centre).Normalized();
        candidates.push_back(disc.centre + away * disc.radius);
        for (const double x : xs) onCircle(disc.centre, disc.radius, x - disc.centre.x, true, x);
        for (const double y : ys) onCircle(disc.centre, disc.radius, y - disc.centre.y, false, y);
        for (std::size_t j = i + 1; j < discs.size(); ++j) {
            const FreePlace::Disc& other = discs[j];
            const Vec2 between = other.centre - disc.centre;
            const double d = between.Length();
            // Circles with one centre, too far apart or one inside the other have no crossing
            // points; leaving at d == 0 also keeps the divisions below from dividing by zero.
            if (d == 0 || d > disc.radius + other.radius || d < std::abs(disc.radius - other.radius))
                continue;
            // The distance from the first centre to the line through both crossings. Radii of 50
            // with centres 60 apart give 3600 / 120 = 30, and aside becomes 40. For circles that
            // just touch, rounding can push the difference below zero, which the max keeps out of
            // the square root.
            const double along = (d * d + disc.radius * disc.radius - other.radius * other.radius) / (2 * d);
            const double aside = std::sqrt(std::max(0.0, disc.radius * disc.radius - along * along));
            const Vec2 unit = between / d;
            const Vec2 foot = disc.centre + unit * along;
            candidates.insert(candidates.end(),
                              {foot + unit.Perpendicular() * aside, foot - unit.Perpendicular() * aside});
        }
    }
    struct Ranked {
        double distance;
        double fromTowards;
        Vec2 place;
    };
    std::vector<Ranked> ranked;
    // Distances are counted in whole steps of 1e-7, so places that differ only by rounding mostly
    // tie and fromTowards decides. Comparing with a tolerance instead would not be transitive,
    // which a sort needs. From the place at 1e6, -1e6 the count is about 1.4e13, still exact in a
    // double.
    for (const Vec2 c : candidates)
        ranked.push_back({std::round(c.Distance(place) / 1e-7), c.Distance(towards), c});
    std::ranges::stable_sort(ranked, [](const Ranked& a, const Ranked& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.fromTowards < b.fromTowards;
    });
    const auto found = std::ranges::find_if(ranked, [&](const Ranked& r) { return rule.IsFree(r.place); });
    if (found == ranked.end()) return std::nullopt;
    return found->place;
}

// Stricter than ==: 0.0 and -0.0 count as different. Two empty results are the same.
bool SameBits(std::optional<Vec2> a, std::optional<Vec2> b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return std::bit_cast<std::uint64_t>(a->x) == std::bit_cast<std::uint64_t>(b->x) &&
           std::bit_cast<std::uint64_t>(a->y) == std::bit_cast<std::uint64_t>(b->y);
}

// Screens from empty to crowded past anything a battle shows, with coordinates on a coarse lattice as well,
// so that many places lie exactly as far as each other and only the order of ties tells them apart; obstacles
// cover the place or leave it free, some repeat, some lie off the bounds; and towards is the place itself or
// elsewhere. Some screens are odd: obstacles with no width or less, discs with no radius or twice over, a
// thing of no size, a place far off the screen.
TEST(FreePlaceTest, TheWalkFindsExactlyWhatRankingEveryPlaceFinds) {
    std::mt19937 random(7);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution(low, high)(random);
    };
    // Includes both ends, so count(3) == 0 comes up one time in four.
    const auto count = [&](int most) { return std::uniform_int_distribution(0, most)(random); };
    const Rect bounds{-6, -6, 762, 462};
    const Rect areas[] = {BUTTON, Rect::Around({}, 76, 76), TOOLTIP, {0, 0, 240, 90}, {}};
    int found = 0;
    int moved = 0;
    for (int layout = 0; layout < 1500; ++layout) {
        const bool bLattice = layout % 3 == 0;
        const bool bOdd = layout % 7 == 0;
        // On a lattice screen values snap to multiples of 20, which makes exact ties and touching
        // edges common.
        const auto coordinate = [&](double low, double high) {
            const double value = uniform(low, high);
            return bLattice ? std::round(value / 20) * 20 : value;
        };
        const Vec2 place =
            layout % 50 == 0 ? Vec2{1e6, -1e6} : Vec2{coordinate(-40, 790), coordinate(-40, 490)};
        std::vector<Rect> hidden;
        const int obstacles = count(layout % 5 == 0 ? 60 : 12);
        for (int i = 0; i < obstacles; ++i) {
            // About a quarter of the obstacles start up to 60 left of and above the place, so that
            // many of them cover it.
            const bool bOverPlace = count(3) == 0;
            const Vec2 corner = bOverPlace ? place - Vec2{coordinate(0, 60), coordinate(0, 60)}
                                           : Vec2{coordinate(-60, 760), coordinate(-60, 460)};
            const double most = layout % 10 == 0 ? 3 : 1;  // some screens walled up
            const double least = bOdd ? -20 : 5;
            hidden.push_back(
                {corner.x, corner.y, coordinate(least, 160 * most), coordinate(least, 120 * most)});
            if (count(9) == 0) hidden.push_back(hidden.back());
        }
        std::vector<FreePlace::Disc> shunned;
        const int discs = count(4);
        for (int i = 0; i < discs; ++i) {
            const Vec2 centre = count(3) == 0 ? place : Vec2{coordinate(0, 750), coordinate(0, 450)};
            // On odd screens a third of the discs have radius 0; otherwise lattice screens use one
            // fixed radius and the rest a drawn one.
            shunned.push_back({centre, bOdd && count(2) == 0 ? 0 : bLattice ? 76 : uniform(20, 150)});
            if (bOdd && count(1) == 0) shunned.push_back(shunned.back());
        }
        const Vec2 towards = count(2) == 0 ? place : Vec2{coordinate(-200, 950), coordinate(-200, 650)};
        // Three layouts in a row share an area, and the first of them is the lattice one, so each
        // area meets both kinds of screen.
        const FreePlace rule{areas[layout / 3 % 5], bounds, hidden, shunned};

        const std::optional<Vec2> walked = rule.Nearest(place, towards);
        const std::optional<Vec2> ranked = NearestByRankingAll(rule, place, towards);
        found += walked.has_value();
        // Counts the results that lie elsewhere, so found - moved is the number of screens whose
        // place was free already.
        moved += walked && *walked != place;
        if (!SameBits(walked, ranked)) {
            const Vec2 w = walked.value_or(Vec2{-1, -1});
            const Vec2 r = ranked.value_or(Vec2{-1, -1});
            ADD_FAILURE() << "layout " << layout << ": walked to " << w.x << ", " << w.y << ", ranked " << r.x
                          << ", " << r.y;
        }
    }
    // The layouts reach every outcome: free at once, moved, and nowhere free.
    EXPECT_GT(moved, 500);
    EXPECT_GT(found - moved, 100);
    EXPECT_GT(1500 - found, 10);
}

}  // namespace
