#pragma once

#include "screens/ButtonMovie.h"

// The button that starts the coming wave, with a pie that fills as the wave's own time draws near. The wave
// scheduler places it and listens to it.
class btnStartWaveCls : public ButtonMovie {
public:
    btnStartWaveCls();

    std::string EntryNode;
    Vec2 EntryPosition;          // in the world
    double DefaultRotation = 0;  // of the child "arrow" while the entry is in view

    // The start-wave button that is or holds the object; null if there is none.
    static btnStartWaveCls* GetButtonParent(DisplayObject& object);

    // A fraction of a turn, clockwise from twelve o'clock.
    void SetRadialTimer(double fraction);

private:
    // In radians, clockwise from twelve o'clock; a full turn at most.
    void DrawRadialTimer(double angle);

    std::shared_ptr<Sprite> m_radialTimer;
};
