#pragma once

#include <functional>

#include "platform/display/Clip.h"

// The pause menu. Making one pauses the battle.
class mcPauseMenuCls : public Clip {
public:
    mcPauseMenuCls();

    std::function<void()> ClosedCb;
};
