#pragma once

#include <span>

#include "platform/Rect.h"

// Room on the screen for what opens over the battlefield: menus, their tooltips and the start-wave buttons.
namespace ClearView {

// The shortest move that puts the area whole inside the view and clear of every obstacle. An area that cannot
// be made clear is only brought into the view.
Vec2 LeastShift(const Rect& area, const Rect& view, std::span<const Rect> obstacles);

// Whether the area lies whole inside the view and meets none of the obstacles.
bool IsClear(const Rect& area, const Rect& view, std::span<const Rect> obstacles);

}  // namespace ClearView
