#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Numbers.h"
#include "platform/display/Library.h"
#include "platform/display/Sprite.h"

class gContextMenu;
class gUnit;
class SimpleButton;

// What menus, cursors and spells lay over the battlefield.
namespace Overlays {

inline constexpr double FRONT_DEPTH = std::numeric_limits<int>::max();  // in front of whatever fights
inline constexpr double CURSOR_DEPTH = LARGEST_REAL;

// A clip that lets the mouse through.
template <class T = Sprite>
std::shared_ptr<T> Create(std::string_view name, double depth = 0) {
    auto clip = Library::Create<T>(name);
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
    clip->Depth = depth;
    return clip;
}

// On and off a layer and the depth sort together. Neither minds being repeated.
void Show(DisplayObject& object, int layer);
void Hide(DisplayObject& object);

std::shared_ptr<DisplayObject> ShowRangeCircle(Vec2 centre, double radius);

// The world point that a cursor on this unit marks: a giant's weak point, or else the unit itself.
Vec2 TargetPoint(gUnit& unit);

// ---- Radial menus. Angles are degrees, clockwise from the right.

inline constexpr double MENU_LIFT = 17;  // of a menu's centre above the foot of its spot

// A menu with its ring and no buttons yet.
std::shared_ptr<gContextMenu> CreateRadialMenu(Vec2 centre);
SimpleButton& AddButton(gContextMenu& menu, std::string name, std::string_view clip, Vec2 position);
SimpleButton& AddPricedButton(gContextMenu& menu, std::string name, std::string_view clip, double degrees,
                              int price);
Vec2 PointOnRay(double degrees, double radius);

// Centres a tooltip on a button, on the side that faces the middle of the screen, and keeps it in view.
void PlaceTooltip(DisplayObject& tooltip, Vec2 size, const DisplayObject& button);

}  // namespace Overlays
