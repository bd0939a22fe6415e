#pragma once

#include <vector>

#include "platform/Rect.h"

class gLimb;

// The limbs of living giants whose bounding boxes reach into an area of the world.
std::vector<gLimb*> FindLimbsIn(const Rect& area);
