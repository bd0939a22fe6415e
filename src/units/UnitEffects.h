#pragma once

#include <string>

// Shorthands for what units, their states and their skills set off.
namespace UnitEffects {

void CountDeed(const std::string& achievement, int amount = 1);

// What a drop of that height costs; 0 for a short one.
int FallDamage(double height);
// The longer the drop, the louder.
void PlayBodyFall(double height);

}  // namespace UnitEffects
