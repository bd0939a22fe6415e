#pragma once

#include "platform/display/Clip.h"

// Shows the stars and the honour of a battle won.
class mcVictoryCls : public Clip {
public:
    mcVictoryCls();

    void SetInfo(int stars, int honor, int previousStars, int star1Honor, int star2Honor, int star3Honor);
};
