#pragma once

#include "platform/display/Clip.h"

// What the advertising network shows on its builds: a plain panel that the player can close. It fetches
// nothing. The caller puts it on the display, and takes it off again when its time is up.
class AdPanel : public Clip {
public:
    enum class Place { BetweenLevels, PauseMenu, Showcase };

    AdPanel(Place place, const std::string& gameId);
};
