#pragma once

#include <memory>

#include "platform/Lifetime.h"
#include "platform/Rect.h"

class Clip;
class DisplayObject;
class gMap;
class gUnitMgr;
class Sprite;
struct Event;

// Drives the panel in the top-right corner: the open paths, a dot for each unit and the part of the map in
// view. Pressing or dragging on it scrolls there. It slides away on a toggle, and carries the mute and pause
// buttons. Losing the window's focus counts as a click on the latter.
class gMinimap {
public:
    void Initialize(std::shared_ptr<Sprite> panel, const gMap& map, gUnitMgr& unitMgr);
    void Update();
    void Destroy();

    // The part of the screen that the open panel takes, whether it is open or not.
    Rect GetRect() const;
    // The menu can change the volumes, so the mute button is refreshed when it closes.
    static void OpenPauseMenu();
    void OnPauseMenuClosed();

private:
    enum State { STATE_OPEN, STATE_CLOSE, STATE_OPENING, STATE_CLOSING };

    void Fit(const Rect& bounds);
    Vec2 ToPanel(Vec2 worldPoint) const { return worldPoint * m_scale + m_offset; }
    void DrawPaths(const gMap& map);
    void DrawIndicators();
    void Slide();
    void ListenToPanel();
    bool IsOnButton(const DisplayObject& target) const;
    void ScrollToPointer(const Event& event);
    void OnToggleClick();
    void OnMuteClick();
    Clip& MuteButton() const;

    Lifetime m_lifetime;
    gUnitMgr* m_unitMgr = nullptr;
    std::shared_ptr<Sprite> m_container;
    std::shared_ptr<Sprite> m_bg;
    std::shared_ptr<Sprite> m_indicators;
    double m_scale = 1;
    Vec2 m_offset;
    bool m_bMouseDown = false;
    State m_state = STATE_OPEN;
    double m_velX = 0;
};
