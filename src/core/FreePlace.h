#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <ranges>
#include <span>

#include "platform/Numbers.h"
#include "platform/Rect.h"

// Room for something that opens over the screen and must hide nothing there: a start-wave button, a tooltip.
// Its caller says what it places, the places that it would like, best first, and what it must not hide; the
// thing goes to the first of those places that is free. Where none is, the caller decides what gives way, by
// asking again with less to keep clear of, and where the thing goes at last.
struct FreePlace {
    Rect area;                       // what the thing covers, from the point that places it
    Rect bounds;                     // the area lies whole within these
    std::span<const Rect> hidden;    // and meets none of these
    std::span<const Vec2> kin = {};  // the places of the things of its kind placed before it,
    double apart = 0;                // which it keeps at least this far from

    // The area that the thing covers when it is placed there.
    Rect AreaAt(Vec2 place) const { return {place.x + area.x, place.y + area.y, area.width, area.height}; }
    bool IsFree(Vec2 place) const;

    // The first free place of `wishes`, if any.
    template <std::ranges::input_range Wishes>
    std::optional<Vec2> First(Wishes&& wishes) const {
        for (const Vec2 place : wishes) {
            if (IsFree(place)) return place;
        }
        return std::nullopt;
    }

    // The place moved as little as will free it, if moving can.
    std::optional<Vec2> Nudged(Vec2 place) const;

    // Places on rings about `middle` that widen by `step` as far as `limit`, the nearest first and `middle`
    // itself before them all.
    static auto Rings(Vec2 middle, double step, double limit) {
        const auto ring = [=](int index) {
            const double radius = index * step;
            const int count =
                index == 0 ? 1 : std::max(8, ToInt(std::ceil(2 * std::numbers::pi * radius / step)));
            return std::views::iota(0, count) | std::views::transform([=](int i) {
                       return middle + Vec2::FromAngle(2 * std::numbers::pi * i / count) * radius;
                   });
        };
        return std::views::iota(0, ToInt(limit / step) + 1) | std::views::transform(ring) | std::views::join;
    }
};
