#pragma once

#include <vector>

#include "world/gWaveGroup.h"

// The groups that set out together.
struct gWaveDesc {
    double Delay = 0;  // Seconds after the start of the wave before. The first wave waits for the player.
    std::vector<gWaveGroup> WaveGroups;
};
