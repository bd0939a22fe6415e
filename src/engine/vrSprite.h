#pragma once

#include "platform/display/Clip.h"

// A still picture that takes part in the depth sort: the selection circle, a cursor, some particles.
class vrSprite : public Clip {
public:
    using Clip::Clip;
};
