#pragma once

#include <memory>
#include <string>

#include "platform/Vec2.h"

struct vrEmitter;

// Shorthands for what units, their states and their skills set off.
namespace UnitEffects {

std::shared_ptr<vrEmitter> Emit(const std::string& emitter, Vec2 position, int layer, double radians = 0);
void CountDeed(const std::string& achievement, int amount = 1);

// What a drop of that height costs; 0 for a short one.
int FallDamage(double height);
// The longer the drop, the louder.
void PlayBodyFall(double height);

}  // namespace UnitEffects
