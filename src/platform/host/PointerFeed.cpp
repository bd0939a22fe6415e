#include "platform/host/PointerFeed.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/display/Stage.h"

PointerFeed::PointerFeed(PointerWindow& window) : m_window(window), m_bFullScreen(window.IsFullScreen()) {}

void PointerFeed::Motion(int x, int y) {
    if (MovedOnDesktop(x, y)) {
        Move(x, y);
    } else {
        Carry(x, y);
    }
}

void PointerFeed::Press(int x, int y) {
    Move(x, y);
}

// The stage has moved under a pointer that stayed where it was. Into or out of full screen the pointer goes
// along, so that it stays over the same point of the game, through every size that the window passes on the
// way and until the player moves it; after any other change it stays where it is on the desktop. Either way
// the player has not moved it, and the motion that the warp brings back is no move of the player's either.
void PointerFeed::ViewMoved() {
    if (std::exchange(m_bFullScreen, m_window.IsFullScreen()) != m_bFullScreen) {
        m_keptPoint = Stage::Get().Mouse();
    }
    const auto pointer = m_window.Pointer();
    if (!pointer) return;
    if (m_keptPoint) {
        const SDL_Point warped = m_window.WarpPointer(*m_keptPoint);
        MovedOnDesktop(warped.x, warped.y);
        Stage::Get().PointerCarried(*m_keptPoint);
    } else {
        MovedOnDesktop(pointer->x, pointer->y);
        Carry(pointer->x, pointer->y);
    }
}

bool PointerFeed::MovedOnDesktop(int x, int y) {
    const SDL_Point origin = m_window.Origin();
    return m_desktop.MovedTo({origin.x, origin.y}, {x, y});
}

// The bars beside the stage count as its edge, where resting the pointer scrolls.
Vec2 PointerFeed::ViewPoint(int x, int y) const {
    const Vec2 inView = m_window.ToView(x, y);
    return {std::clamp(inView.x, 0.0, Stage::WIDTH - 0.5), std::clamp(inView.y, 0.0, Stage::HEIGHT - 0.5)};
}

void PointerFeed::Move(int x, int y) {
    m_keptPoint.reset();
    const Vec2 point = ViewPoint(x, y);
    if (point != Stage::Get().Mouse()) Stage::Get().MouseMove(point);
}

void PointerFeed::Carry(int x, int y) {
    Stage::Get().PointerCarried(ViewPoint(x, y));
}
