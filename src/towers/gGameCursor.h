#pragma once

#include "core/gActor.h"
#include "platform/Rect.h"

class gUnit;

// Acknowledges an order to the hero: plays its clip once at a point, or on a unit that it follows, and keeps
// the whole of it inside the battle view.
class gGameCursor : public gActor {
public:
    void Play(double x, double y);
    void PlayAtUnit(gUnit* unit);
    void Stop();
    void Update() override;

private:
    void KeepInView();

    gUnit* m_unit = nullptr;
    Vec2 m_position;
    Rect m_extents;  // of the clip as it started, about its origin
};
