#pragma once

#include <functional>
#include <optional>
#include <span>

#include "platform/Rect.h"

// Room on the screen for what opens over the battlefield: menus, their tooltips and the start-wave buttons.
namespace ClearView {

// The shortest move that puts the area whole inside the view and clear of every obstacle. An area that cannot
// be made clear is only brought into the view.
Vec2 LeastShift(const Rect& area, const Rect& view, std::span<const Rect> obstacles);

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
