#pragma once

#include "platform/Service.h"
#include "platform/display/Sprite.h"

// The root of the display tree, always 750 x 500 whatever the window's size. It turns the host's raw input
// into events and plays the clips that are on it.
class Stage : public Sprite, public Service<Stage> {
public:
    static constexpr int WIDTH = 750;
    static constexpr int HEIGHT = 500;

    Stage();
    ~Stage() override;

    Vec2 Mouse() const { return m_mouse; }
    bool IsMouseDown() const { return m_bMouseDown; }
    // Whoever takes a press for a drag, a stroke drawn with the button held, says so; the release that ends
    // it is then no click on whatever it lands on. It can be asked while the release is told.
    void ClaimDrag() { m_bDragClaimed = m_bMouseDown; }
    bool EndsADrag() const { return m_bDragClaimed; }
    // Where the press of the button began, and on what: from the press until its release has been told, so
    // that whoever hears the release can tell a click from a drag that ended elsewhere.
    const DisplayObject* PressTarget() const { return m_pressed.get(); }
    Vec2 PressPoint() const { return m_pressPoint; }
    bool WantsHandCursor() const;
    // How many of the window's pixels a unit of the stage takes, as the host last drew it; 1 with no window.
    // Pictures from outside the game are made no larger than that, so that they show sharp and cost little;
    // no rule may read it.
    double PixelScale() const { return m_pixelScale; }
    void SetPixelScale(double scale) { m_pixelScale = scale; }

    // The object that a mouse event at this point would begin at; the stage itself if there is no other.
    DisplayObject& MouseTargetAt(Vec2 point);

    // Input, in stage coordinates.
    void MouseMove(Vec2 point);
    void MouseDown();
    void MouseUp();
    void MouseLeave();
    // The view has moved under the pointer as the window changed its size or mode: the pointer is now at
    // this point of the stage, which is no move of the player's.
    void PointerCarried(Vec2 point);
    void KeyDown(Key key, char character);
    void KeyUp(Key key, char character);
    void FocusLost();

    // Plays the clips, runs the EnterFrame listeners, and last lets go of what was removed.
    void Frame();

    // Keeps anything alive until the current frame has ended.
    template <class T>
    void ReleaseAtFrameEnd(std::shared_ptr<T> object) {
        m_releasing.emplace_back([kept = std::move(object)] {});
    }
    // Lets go of it all now: for the end of a game, when there will be no further frame.
    void ReleaseRemoved();

private:
    void Bubble(EventType type, DisplayObject& target);
    void NotifyAlone(EventType type, DisplayObject& target, Key key = Key::Other, char character = 0);
    void UpdateHover();

    // Events own their target; this points at the stage without owning it.
    std::shared_ptr<DisplayObject> Hold(DisplayObject& object);

    Vec2 m_mouse{WIDTH / 2.0, HEIGHT / 2.0};
    bool m_bMouseDown = false;
    bool m_bMouseInside = false;
    std::vector<std::shared_ptr<DisplayObject>> m_hovered;  // the target, then its ancestors
    std::shared_ptr<DisplayObject> m_pressed;
    Vec2 m_pressPoint;
    bool m_bDragClaimed = false;
    std::vector<std::function<void()>> m_releasing;
    double m_pixelScale = 1;
};
