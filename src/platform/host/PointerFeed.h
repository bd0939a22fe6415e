#pragma once

#include <optional>

#include "platform/Vec2.h"
#include "platform/host/DesktopPointer.h"

struct SDL_Point;

// What the pointer's bookkeeping asks of the window that the stage is shown in.
class PointerWindow {
public:
    virtual ~PointerWindow() = default;

    virtual bool IsFullScreen() const = 0;
    // Whether the pointer is over this window, and if so where.
    virtual std::optional<SDL_Point> Pointer() const = 0;
    // From the window's coordinates, as mouse events have them.
    virtual Vec2 ToView(int x, int y) const = 0;
    // Where the window's top left lies on the desktop.
    virtual SDL_Point Origin() const = 0;
    // Puts the pointer over this point of the view, where the platform lets a program move it, and returns
    // the point of the window that it was sent to. The platform then reports a motion to that point.
    virtual SDL_Point WarpPointer(Vec2 viewPoint) = 0;
};

// Tells the stage where the pointer is, and whether the player moved it there or the window carried it.
class PointerFeed {
public:
    explicit PointerFeed(PointerWindow& window);

    // A motion that the window reports, at this point of it.
    void Motion(int x, int y);
    // A press or release of a button here, which the player made with the pointer here.
    void Press(int x, int y);
    // The window has changed its size or mode, or moved to another display.
    void ViewMoved();

private:
    bool MovedOnDesktop(int x, int y);
    Vec2 ViewPoint(int x, int y) const;
    void Move(int x, int y);
    void Carry(int x, int y);

    PointerWindow& m_window;
    DesktopPointer m_desktop;
    std::optional<Vec2> m_keptPoint;  // of the stage, which the pointer stays over from a change of mode
    bool m_bFullScreen;
};
