/*
 * Stores a record's address in the body's user data and reads it back, with one shared empty
 * record for address zero.
 */
#include "world/BodyData.h"

#include <box2d/b2_body.h>

#include <cstdint>

const BodyData& BodyData::Of(b2Body& body) {
    static const BodyData NOTHING;
    const std::uintptr_t address = body.GetUserData().pointer;
    return address ? *reinterpret_cast<const BodyData*>(address) : NOTHING;
}

void BodyData::AttachTo(b2BodyDef& definition) const {
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
}
