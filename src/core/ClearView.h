#pragma once

#include <functional>
#include <optional>
#include <span>

#include "platform/Rect.h"

// Room on the screen for what opens over the battlefield: menus, their tooltips and the start-wave buttons.
namespace ClearView {

// How an area is brought clear: the view glides by `glide`, within the room that the map leaves it, and the
// area itself moves by `move` over the field.
struct Shift {
    Vec2 glide;
    Vec2 move;
};

// The shift that puts the area whole inside the view and clear of every obstacle, where the view can glide as
// far as `room` lets it: the area moves away from where it belongs only as far as the view cannot take it,
// and the view glides no further than it must. An area that cannot be made clear is only brought into the
// view.
Shift LeastShift(const Rect& area, const Rect& view, std::span<const Rect> obstacles, const Rect& room);

// Whether the area lies whole inside the view and meets none of the obstacles.
bool IsClear(const Rect& area, const Rect& view, std::span<const Rect> obstacles);

// The first of these top-left corners at which an area of this size is clear, if any.
std::optional<Vec2> FirstClear(std::span<const Vec2> corners, Vec2 size, const Rect& view,
                               std::span<const Rect> obstacles);

// The point nearest to `wanted` at which `isFree` holds, looked for on rings that widen by `step` as far as
// `limit`; `wanted` itself comes first.
std::optional<Vec2> NearestFree(Vec2 wanted, double step, double limit,
                                const std::function<bool(Vec2)>& isFree);

}  // namespace ClearView
