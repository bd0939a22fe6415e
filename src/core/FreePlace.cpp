#include "core/FreePlace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ClearView.h"

namespace {

// Edges that meet within this count as touching, whatever the rounding of the sums that placed them.
constexpr double TOUCH = 1e-6;
// Distances are compared to this, so that rounding does not choose between places as near as each other.
constexpr double GRAIN = 1e-7;

// The points of the circle about `centre` at `x` across, or none.
void AddAtX(std::vector<Vec2>& points, Vec2 centre, double radius, double x) {
    const double across = x - centre.x;
    const double square = radius * radius - across * across;
    if (square < 0) return;
    const double down = std::sqrt(square);
    points.insert(points.end(), {{x, centre.y - down}, {x, centre.y + down}});
}

void AddAtY(std::vector<Vec2>& points, Vec2 centre, double radius, double y) {
    const double down = y - centre.y;
    const double square = radius * radius - down * down;
    if (square < 0) return;
    const double across = std::sqrt(square);
    points.insert(points.end(), {{centre.x - across, y}, {centre.x + across, y}});
}

// Where two circles cross, if they do.
void AddCrossings(std::vector<Vec2>& points, const FreePlace::Disc& a, const FreePlace::Disc& b) {
    const Vec2 between = b.centre - a.centre;
    const double distance = between.Length();
    if (distance == 0 || distance > a.radius + b.radius || distance < std::abs(a.radius - b.radius)) return;
    const double along = (distance * distance + a.radius * a.radius - b.radius * b.radius) / (2 * distance);
    const double aside = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
    const Vec2 unit = between / distance;
    const Vec2 foot = a.centre + unit * along;
    points.insert(points.end(), {foot + unit.Perpendicular() * aside, foot - unit.Perpendicular() * aside});
}

}  // namespace

bool FreePlace::IsFree(Vec2 place) const {
    return ClearView::IsClear(AreaAt(place).Inflated(-TOUCH), bounds, hidden) &&
           std::ranges::none_of(
               shunned, [&](const Disc& disc) { return disc.centre.Distance(place) < disc.radius - TOUCH; });
}

// The nearest free place is `place` itself, or lies where the free room ends: on an edge of the bounds or of
// an obstacle, as the thing's own edge comes up against it, or on the rim of a disc. It is the foot of
// `place` on such an edge or rim, or a corner where two of them meet; so those are all that need trying.
std::optional<Vec2> FreePlace::Nearest(Vec2 place, Vec2 towards) const {
    if (IsFree(place)) return place;

    std::vector<double> xs{place.x, bounds.x - area.x, bounds.Right() - area.Right()};
    std::vector<double> ys{place.y, bounds.y - area.y, bounds.Bottom() - area.Bottom()};
    for (const Rect& obstacle : hidden) {
        xs.insert(xs.end(), {obstacle.x - area.Right(), obstacle.Right() - area.x});
        ys.insert(ys.end(), {obstacle.y - area.Bottom(), obstacle.Bottom() - area.y});
    }
    std::vector<Vec2> candidates;
    candidates.reserve(xs.size() * ys.size());
    for (const double y : ys) {
        for (const double x : xs) candidates.push_back({x, y});
    }
    for (std::size_t i = 0; i < shunned.size(); ++i) {
        const Disc& disc = shunned[i];
        const Vec2 away = place == disc.centre ? Vec2{1, 0} : (place - disc.centre).Normalized();
        candidates.push_back(disc.centre + away * disc.radius);
        for (const double x : xs) AddAtX(candidates, disc.centre, disc.radius, x);
        for (const double y : ys) AddAtY(candidates, disc.centre, disc.radius, y);
        for (std::size_t j = i + 1; j < shunned.size(); ++j) AddCrossings(candidates, disc, shunned[j]);
    }

    struct Ranked {
        double distance;
        double fromTowards;
        Vec2 place;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(candidates.size());
    for (const Vec2 candidate : candidates) {
        ranked.push_back(
            {std::round(candidate.Distance(place) / GRAIN), candidate.Distance(towards), candidate});
    }
    std::ranges::stable_sort(ranked, [](const Ranked& a, const Ranked& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.fromTowards < b.fromTowards;
    });
    const auto found = std::ranges::find_if(ranked, [&](const Ranked& r) { return IsFree(r.place); });
    if (found == ranked.end()) return std::nullopt;
    return found->place;
}
