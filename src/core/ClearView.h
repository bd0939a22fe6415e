#pragma once

#include <optional>
#include <span>

#include "platform/Rect.h"

// Room on the screen for what opens over the battlefield and belongs by something there, such as a tower's
// menu: the view glides to make it, and the thing moves only by what is left.
namespace ClearView {

// Shifts nearer than this in length are as good as each other, and an area that overlaps another by less lies
// along its edge but for the rounding of their sums.
constexpr double ROUNDING = 1e-9;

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

// The least shift that makes the area clear, as above, if there is one.
std::optional<Shift> ClearShift(const Rect& area, const Rect& view, std::span<const Rect> obstacles,
                                const Rect& room);

// Whether the area lies whole inside the view and meets none of the obstacles.
bool IsClear(const Rect& area, const Rect& view, std::span<const Rect> obstacles);

}  // namespace ClearView
