#include "core/ClearView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Numbers.h"

namespace {

bool Inside(const Rect& area, const Rect& view) {
    return area.x >= view.x && area.y >= view.y && area.Right() <= view.Right() &&
           area.Bottom() <= view.Bottom();
}

Rect Moved(const Rect& area, Vec2 offset) {
    return {area.x + offset.x, area.y + offset.y, area.width, area.height};
}

}  // namespace

bool ClearView::IsClear(const Rect& area, const Rect& view, std::span<const Rect> obstacles) {
    return Inside(area, view) &&
           std::ranges::none_of(obstacles, [&](const Rect& obstacle) { return area.Intersects(obstacle); });
}

Vec2 ClearView::LeastShift(const Rect& area, const Rect& view, std::span<const Rect> obstacles) {
    // The best move lines an edge of the area up with an edge of the view or of an obstacle, or leaves the
    // area where it is, on each axis.
    std::vector<double> xs{0, view.x - area.x, view.Right() - area.Right()};
    std::vector<double> ys{0, view.y - area.y, view.Bottom() - area.Bottom()};
    for (const Rect& obstacle : obstacles) {
        xs.insert(xs.end(), {obstacle.x - area.Right(), obstacle.Right() - area.x});
        ys.insert(ys.end(), {obstacle.y - area.Bottom(), obstacle.Bottom() - area.y});
    }
    std::optional<Vec2> best;
    for (const double y : ys) {
        for (const double x : xs) {
            const Vec2 shift{x, y};
            if ((!best || shift.SqLength() < best->SqLength()) &&
                IsClear(Moved(area, shift), view, obstacles))
                best = shift;
        }
    }
    if (best) return *best;
    return {std::clamp(0.0, view.x - area.x, std::max(view.x - area.x, view.Right() - area.Right())),
            std::clamp(0.0, view.y - area.y, std::max(view.y - area.y, view.Bottom() - area.Bottom()))};
}

std::optional<Vec2> ClearView::FirstClear(std::span<const Vec2> corners, Vec2 size, const Rect& view,
                                          std::span<const Rect> obstacles) {
    const auto found = std::ranges::find_if(corners, [&](Vec2 corner) {
        return IsClear({corner.x, corner.y, size.x, size.y}, view, obstacles);
    });
    return found == corners.end() ? std::nullopt : std::optional(*found);
}

std::optional<Vec2> ClearView::NearestFree(Vec2 wanted, double step, double limit,
                                           const std::function<bool(Vec2)>& isFree) {
    if (isFree(wanted)) return wanted;
    for (double radius = step; radius <= limit; radius += step) {
        const int count = std::max(8, ToInt(std::ceil(2 * std::numbers::pi * radius / step)));
        for (int i = 0; i < count; ++i) {
            const Vec2 candidate = wanted + Vec2::FromAngle(2 * std::numbers::pi * i / count) * radius;
            if (isFree(candidate)) return candidate;
        }
    }
    return std::nullopt;
}
