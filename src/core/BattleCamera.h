#pragma once

#include "platform/Rect.h"

// The view of the battlefield: how it scrolls, gathering speed, and how it shakes. The scroll is the point of
// the screen at which the world's origin is shown, so a positive speed reveals more of the left or the top.
class BattleCamera {
public:
    Vec2 GetScroll() const { return m_scroll; }
    void SetScroll(Vec2 scroll) { m_scroll = scroll; }
    bool IsScrolling() const { return !m_screenScrollSpeed.IsZero(); }
    // Degrees by which a shake turns the world.
    double GetTilt() const { return m_shakeCamAngle; }

    // Moves the view by this much over the next few steps, on top of any scrolling.
    void Glide(Vec2 offset);
    // The scroll that the view is heading for, kept inside the map.
    Vec2 Destination(const Rect& map) const;
    // Every glide that the map leaves room for, from there.
    Rect Room(const Rect& map) const;

    // Each component is -1, 0 or 1, and holds until the next call.
    void Steer(Vec2 direction);
    // Overlapping shakes take the longer time and the greater strength, in pixels.
    void Shake(double seconds, double strength);

    // One step of shaking and scrolling.
    void Update();
    // Keeps the view inside the map and returns the scroll to show, the shake included.
    Vec2 ClampTo(const Rect& map);

private:
    void UpdateShake();

    Vec2 m_scroll;
    Vec2 m_screenScrollSpeed;
    Vec2 m_screenScrollAccel;
    Vec2 m_camOffset;
    Vec2 m_glide;  // still to go
    int m_glideSteps = 0;
    double m_shakeCamCounter = 0;
    double m_shakeCamStrength = 0;
    double m_shakeCamAngle = 0;
};
