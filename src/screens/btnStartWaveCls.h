#pragma once

#include "platform/display/Clip.h"

// The button that starts the coming wave, with a pie that fills as the wave's own time draws near. The wave
// scheduler places it and listens to it.
class btnStartWaveCls : public Clip {
public:
    btnStartWaveCls();

    std::string EntryNode;
    Vec2 EntryPosition;          // in the world
    double DefaultRotation = 0;  // of the child "arrow" while the entry is in view

    void SetRadialTimer(double fraction);
};
