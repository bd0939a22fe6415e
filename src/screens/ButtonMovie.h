#pragma once

#include "platform/display/Clip.h"

// A clip that looks like a button by standing on the labels "up", "hover" and "down". It has no callback: its
// owner listens to the mouse.
class ButtonMovie : public Clip {
public:
    explicit ButtonMovie(std::string_view symbol);
    void Destroy() { RemoveListeners(*this); }

    bool enabled = true;
};
