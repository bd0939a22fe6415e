#pragma once

#include <optional>
#include <utility>

// Tells the player's moves of the pointer from the window's. The player moves it over the desktop; a window
// that changes or moves under it, or a warp of the game's own, moves it only within the window. Each motion
// is placed on the desktop by its own coordinates and the window's origin: asking where the pointer is now
// would see only the first of several motions that wait in the queue.
class DesktopPointer {
public:
    using Point = std::pair<int, int>;

    // Notes the pointer at this point of a window whose top left stands at `origin` on the desktop, and says
    // whether that is another place on the desktop than the one noted last.
    bool MovedTo(Point origin, Point inWindow) {
        const Point onDesktop{origin.first + inWindow.first, origin.second + inWindow.second};
        return std::exchange(m_last, onDesktop) != onDesktop;
    }

private:
    std::optional<Point> m_last;
};
