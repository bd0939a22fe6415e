#pragma once

#include "core/gActor.h"

// An actor that plays its clip once.
class gAutoDeleteMovie : public gActor {
public:
    bool bPooledMovie = false;  // the clip came from gPool and goes back there

    void Update() override;
    void Destroy() override;
};
