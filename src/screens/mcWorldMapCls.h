#pragma once

#include "platform/display/Clip.h"

// The map of the campaign, from which battles are started.
class mcWorldMapCls : public Clip {
public:
    static constexpr int NUM_STANDARD_MAPS = 14;
};
