/*
 * Collects the distinct bodies behind a set of fixtures, hands one collision filter down a body's
 * fixture chain, and empties a physics world.
 */
#include "krenn/kPhysics.h"

#include <algorithm>

namespace kVecUtil {

std::vector<b2Body*> GetBodyArray(std::span<b2Fixture* const> fixtures) {
    std::vector<b2Body*> bodies;
    for (b2Fixture* fixture : fixtures) {
        if (std::ranges::count(bodies, fixture->GetBody()) == 0) bodies.push_back(fixture->GetBody());
    }
    return bodies;
}

void SetShapesFilterData(b2Fixture* first, const b2Filter& filter) {
    for (b2Fixture* fixture = first; fixture; fixture = fixture->GetNext()) fixture->SetFilterData(filter);
}

b2Filter NewFilterData(unsigned categoryBits, unsigned maskBits, int groupIndex) {
    b2Filter filter;
    // Box2D keeps 16 bits for each mask, so higher bits are dropped: 0x10002 becomes 2.
    filter.categoryBits = static_cast<uint16>(categoryBits);
    filter.maskBits = static_cast<uint16>(maskBits);
    filter.groupIndex = static_cast<int16>(groupIndex);
    return filter;
}

// The head of the list is read afresh each time, as destroying a body unlinks it. Box2D refuses
// this during a step, so call it between steps.
void DestroyBodies(b2World& world) {
    while (b2Body* body = world.GetBodyList()) world.DestroyBody(body);
}

}  // namespace kVecUtil
