#pragma once

#include <functional>
#include <vector>

#include "platform/Rect.h"

class gGiant;
class gLimb;

// The limbs of living giants whose bounding boxes reach into an area of the world.
std::vector<gLimb*> FindLimbsIn(const Rect& area);

// The living giant with the nearest limb, of those that an attacker at that point could go for. The search is
// a square somewhat smaller than the attack radius.
gGiant* FindGiantNear(Vec2 centre, double attackRadius,
                      const std::function<bool(const gGiant&)>& accepts = {});
