#include "core/ClearView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using ClearView::ROUNDING;

bool Inside(const Rect& area, const Rect& view) {
    return area.x >= view.x && area.y >= view.y && area.Right() <= view.Right() &&
           area.Bottom() <= view.Bottom();
}

Rect Moved(const Rect& area, Vec2 offset) {
    return {area.x + offset.x, area.y + offset.y, area.width, area.height};
}

Vec2 Within(Vec2 point, const Rect& room) {
    return {std::clamp(point.x, room.x, room.Right()), std::clamp(point.y, room.y, room.Bottom())};
}

// The best move lines an edge of the area up with an edge of the view, of an obstacle or of the room, or
// leaves the area where it is, on each axis.
std::vector<Vec2> Candidates(const Rect& area, const Rect& view, std::span<const Rect> obstacles,
                             const Rect& room) {
    std::vector<double> xs{0, view.x - area.x, view.Right() - area.Right(), room.x, room.Right()};
    std::vector<double> ys{0, view.y - area.y, view.Bottom() - area.Bottom(), room.y, room.Bottom()};
    for (const Rect& obstacle : obstacles) {
        xs.insert(xs.end(), {obstacle.x - area.Right(), obstacle.Right() - area.x});
        ys.insert(ys.end(), {obstacle.y - area.Bottom(), obstacle.Bottom() - area.y});
    }
    std::vector<Vec2> shifts;
    for (const double y : ys) {
        for (const double x : xs) shifts.push_back({x, y});
    }
    return shifts;
}

// First the least that the area must leave its place, then the least that the view must glide.
bool IsBetter(const ClearView::Shift& shift, const ClearView::Shift& than) {
    const double move = shift.move.SqLength();
    const double thanMove = than.move.SqLength();
    if (std::abs(move - thanMove) > ROUNDING) return move < thanMove;
    return shift.glide.SqLength() < than.glide.SqLength() - ROUNDING;
}

ClearView::Shift SplitInto(Vec2 shift, const Rect& room) {
    const Vec2 glide = Within(shift, room);
    return {glide, shift - glide};
}

}  // namespace

bool ClearView::IsClear(const Rect& area, const Rect& view, std::span<const Rect> obstacles) {
    return Inside(area, view) &&
           std::ranges::none_of(obstacles, [&](const Rect& obstacle) { return area.Intersects(obstacle); });
}

std::optional<ClearView::Shift> ClearView::ClearShift(const Rect& area, const Rect& view,
                                                      std::span<const Rect> obstacles, const Rect& room) {
    std::optional<Shift> best;
    for (const Vec2 shift : Candidates(area, view, obstacles, room)) {
        const Shift split = SplitInto(shift, room);
        // A shift that lines the area up with an edge puts it on that edge but for the rounding of the sum.
        if ((!best || IsBetter(split, *best)) &&
            IsClear(Moved(area, shift).Inflated(-ROUNDING), view, obstacles))
            best = split;
    }
    return best;
}

ClearView::Shift ClearView::LeastShift(const Rect& area, const Rect& view, std::span<const Rect> obstacles,
                                       const Rect& room) {
    if (const std::optional<Shift> shift = ClearShift(area, view, obstacles, room)) return *shift;
    const Vec2 intoView{
        std::clamp(0.0, view.x - area.x, std::max(view.x - area.x, view.Right() - area.Right())),
        std::clamp(0.0, view.y - area.y, std::max(view.y - area.y, view.Bottom() - area.Bottom()))};
    return SplitInto(intoView, room);
}
