#pragma once

#include <functional>

#include "platform/display/Clip.h"

// The book of the enemies that the player has met.
class mcBestiaryCls : public Clip {
public:
    mcBestiaryCls();

    std::function<void()> CloseCb;
};
