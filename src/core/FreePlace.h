#pragma once

#include <optional>
#include <ranges>
#include <span>

#include "platform/Rect.h"

// Room for something that opens over the screen and must hide nothing there: a start-wave button, a tooltip.
// Its caller says what it places and what it must not hide, and either lists the places that it would like,
// best first, or asks for the free place nearest the one where it would stand. Where none is free, the caller
// decides what gives way, by asking again with less to keep clear of, and where the thing goes at last.
struct FreePlace {
    // Round: the point that places the thing stays at least `radius` from `centre`.
    struct Disc {
        Vec2 centre;
        double radius = 0;
    };

    Rect area;                           // what the thing covers, from the point that places it
    Rect bounds;                         // the area lies whole within these
    std::span<const Rect> hidden;        // and meets none of these
    std::span<const Disc> shunned = {};  // nor these: the things of its kind placed before it, round things

    // The area that the thing covers when it is placed there.
    Rect AreaAt(Vec2 place) const { return {place.x + area.x, place.y + area.y, area.width, area.height}; }
    // Touching an edge hides nothing.
    bool IsFree(Vec2 place) const;

    // The first free place of `wishes`, if any.
    template <std::ranges::input_range Wishes>
    std::optional<Vec2> First(Wishes&& wishes) const {
        for (const Vec2 place : wishes) {
            if (IsFree(place)) return place;
        }
        return std::nullopt;
    }

    // The free place nearest `place`, if there is one; of places as near as each other, the one nearest
    // `towards`.
    std::optional<Vec2> Nearest(Vec2 place, Vec2 towards) const;
    std::optional<Vec2> Nearest(Vec2 place) const { return Nearest(place, place); }
};
