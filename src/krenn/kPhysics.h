#pragma once

#include <box2d/box2d.h>

#include <span>
#include <vector>

#include "platform/Vec2.h"

// The physics engine works in single precision; the game keeps its own vectors of doubles.
inline b2Vec2 ToB2(Vec2 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

namespace kVecUtil {

// The distinct bodies of the fixtures, in order of first appearance.
std::vector<b2Body*> GetBodyArray(std::span<b2Fixture* const> fixtures);

// Gives the filter to a fixture and to those that follow it in its body's list.
void SetShapesFilterData(b2Fixture* first, const b2Filter& filter);

b2Filter NewFilterData(unsigned categoryBits, unsigned maskBits, int groupIndex);
void DestroyBodies(b2World& world);

}  // namespace kVecUtil
