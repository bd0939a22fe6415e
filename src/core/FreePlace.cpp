#include "core/FreePlace.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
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

// A place tried, by how near it is: its distance from where the thing would stand, in steps of GRAIN; its
// distance from where the thing would rather go; and when it was tried.
struct Ranked {
    double distance;
    double fromTowards;
    std::size_t order;
    Vec2 place;
};

bool Before(const Ranked& a, const Ranked& b) {
    return std::tie(a.distance, a.fromTowards, a.order) < std::tie(b.distance, b.fromTowards, b.order);
}

// The corners of a grid, nearest a point first. Its rows and columns are each sorted by their distance from
// the point; a heap holds the nearest corner not yet given of each row. The squares are summed as Vec2 sums
// them, so that no corner comes before one that Vec2 finds nearer, and a distance in grains never falls along
// the walk.
class GridWalk {
public:
    struct Cell {
        std::size_t column;
        std::size_t row;
    };

    GridWalk(std::span<const double> xs, std::span<const double> ys, Vec2 from)
        : m_across(Squares(xs, from.x)),
          m_down(Squares(ys, from.y)),
          m_columns(Sorted(m_across)),
          m_rows(Sorted(m_down)) {
        if (m_columns.empty()) return;
        for (std::size_t row = 0; row < m_rows.size(); ++row) Push(row, 0);
    }

    std::optional<Cell> Next() {
        if (m_heap.empty()) return std::nullopt;
        std::ranges::pop_heap(m_heap, std::greater{});
        const Entry nearest = m_heap.back();
        m_heap.pop_back();
        if (nearest.column + 1 < m_columns.size()) Push(nearest.row, nearest.column + 1);
        return Cell{m_columns[nearest.column], m_rows[nearest.row]};
    }

private:
    struct Entry {
        double square;
        std::size_t row;  // both in their sorted order
        std::size_t column;
        auto operator<=>(const Entry&) const = default;
    };

    static std::vector<double> Squares(std::span<const double> values, double from) {
        std::vector<double> squares;
        squares.reserve(values.size());
        for (const double value : values) {
            const double offset = from - value;
            squares.push_back(offset * offset);
        }
        return squares;
    }
    static std::vector<std::size_t> Sorted(const std::vector<double>& squares) {
        std::vector<std::size_t> order(squares.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // A stable sort keeps to its range even where a value that is not a number leaves no true order.
        std::ranges::stable_sort(order,
                                 [&](std::size_t a, std::size_t b) { return squares[a] < squares[b]; });
        return order;
    }
    void Push(std::size_t row, std::size_t column) {
        m_heap.push_back({m_across[m_columns[column]] + m_down[m_rows[row]], row, column});
        std::ranges::push_heap(m_heap, std::greater{});
    }

    std::vector<double> m_across;
    std::vector<double> m_down;
    std::vector<std::size_t> m_columns;
    std::vector<std::size_t> m_rows;
    std::vector<Entry> m_heap;
};

}  // namespace

bool FreePlace::IsFree(Vec2 place) const {
    return ClearView::IsClear(AreaAt(place).Inflated(-TOUCH), bounds, hidden) &&
           std::ranges::none_of(
               shunned, [&](const Disc& disc) { return disc.centre.Distance(place) < disc.radius - TOUCH; });
}

// The nearest free place is `place` itself, or lies where the free room ends: on an edge of the bounds or of
// an obstacle, as the thing's own edge comes up against it, or on the rim of a disc. It is the foot of
// `place` on such an edge or rim, or a corner where two of them meet; so those are all that need trying.
//
// The edges make a grid of thousands of such places on a crowded screen, and the one found is mostly among
// the nearest few: so the grid is walked outwards from `place`, nearest first, and the walk stops at the
// first distance beyond that of the best free place so far. The places on rims are few, and are ranked whole.
std::optional<Vec2> FreePlace::Nearest(Vec2 place, Vec2 towards) const {
    if (IsFree(place)) return place;

    std::vector<double> xs{place.x, bounds.x - area.x, bounds.Right() - area.Right()};
    std::vector<double> ys{place.y, bounds.y - area.y, bounds.Bottom() - area.Bottom()};
    for (const Rect& obstacle : hidden) {
        xs.insert(xs.end(), {obstacle.x - area.Right(), obstacle.Right() - area.x});
        ys.insert(ys.end(), {obstacle.y - area.Bottom(), obstacle.Bottom() - area.y});
    }
    std::vector<Vec2> onRims;
    for (std::size_t i = 0; i < shunned.size(); ++i) {
        const Disc& disc = shunned[i];
        const Vec2 away = place == disc.centre ? Vec2{1, 0} : (place - disc.centre).Normalized();
        onRims.push_back(disc.centre + away * disc.radius);
        for (const double x : xs) AddAtX(onRims, disc.centre, disc.radius, x);
        for (const double y : ys) AddAtY(onRims, disc.centre, disc.radius, y);
        for (std::size_t j = i + 1; j < shunned.size(); ++j) AddCrossings(onRims, disc, shunned[j]);
    }

    // Of places as near as each other, the one nearer `towards` wins, and then the one tried first: the grid
    // row by row, then the rims.
    const auto rank = [&](Vec2 candidate, std::size_t order) {
        return Ranked{std::round(candidate.Distance(place) / GRAIN), candidate.Distance(towards), order,
                      candidate};
    };
    std::vector<Ranked> rims;
    rims.reserve(onRims.size());
    for (std::size_t i = 0; i < onRims.size(); ++i)
        rims.push_back(rank(onRims[i], xs.size() * ys.size() + i));
    std::ranges::stable_sort(rims, Before);

    std::optional<Ranked> best;
    const auto consider = [&](const Ranked& candidate) {
        if ((!best || Before(candidate, *best)) && IsFree(candidate.place)) best = candidate;
    };
    std::size_t rim = 0;
    for (GridWalk walk(xs, ys, place); const std::optional<GridWalk::Cell> cell = walk.Next();) {
        const Ranked onGrid = rank({xs[cell->column], ys[cell->row]}, cell->row * xs.size() + cell->column);
        for (; rim < rims.size() && rims[rim].distance <= onGrid.distance; ++rim) consider(rims[rim]);
        if (best && onGrid.distance > best->distance) break;
        consider(onGrid);
    }
    for (; rim < rims.size() && (!best || rims[rim].distance <= best->distance); ++rim) consider(rims[rim]);
    if (!best) return std::nullopt;
    return best->place;
}
