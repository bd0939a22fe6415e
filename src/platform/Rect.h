#pragma once

#include "platform/Vec2.h"

// An upright rectangle, given by its top-left corner and its size.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static constexpr Rect Around(Vec2 centre, double width, double height) {
        return {centre.x - width / 2, centre.y - height / 2, width, height};
    }

    constexpr bool operator==(const Rect&) const = default;

    constexpr double Right() const { return x + width; }
    constexpr double Bottom() const { return y + height; }
    constexpr Vec2 TopLeft() const { return {x, y}; }
    constexpr Vec2 Centre() const { return {x + width / 2, y + height / 2}; }
    constexpr bool IsEmpty() const { return width <= 0 && height <= 0; }

    // The left and top edges belong to the rectangle, the right and bottom edges do not.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }

    // The same with all four edges.
    constexpr bool Touches(Vec2 p) const { return p.x >= x && p.x <= Right() && p.y >= y && p.y <= Bottom(); }

    constexpr bool Intersects(const Rect& r) const {
        return x < r.Right() && r.x < Right() && y < r.Bottom() && r.y < Bottom();
    }

    constexpr Rect Inflated(double by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }

    // An empty rectangle adds nothing, wherever it lies.
    Rect United(const Rect& r) const {
        if (IsEmpty()) return r;
        if (r.IsEmpty()) return *this;
        const double left = x < r.x ? x : r.x;
        const double top = y < r.y ? y : r.y;
        const double right = Right() > r.Right() ? Right() : r.Right();
        const double bottom = Bottom() > r.Bottom() ? Bottom() : r.Bottom();
        return {left, top, right - left, bottom - top};
    }
};
