/*
 * Passes the physics world's contact events on to the limb that owns one of the two bodies, with
 * the limb's own fixture as the first argument.
 */
#include "world/gContactListener.h"

#include <box2d/b2_contact.h>

#include "giants/gLimb.h"
#include "world/BodyData.h"

namespace {

// If both bodies have a limb, only fixture A's is told.
void TellLimb(b2Contact& contact, void (gLimb::*hook)(b2Fixture* own, b2Fixture* other)) {
    b2Fixture* a = contact.GetFixtureA();
    b2Fixture* b = contact.GetFixtureB();
    if (gLimb* limbA = BodyData::Of(*a->GetBody()).Limb) {
        (limbA->*hook)(a, b);
    } else if (gLimb* limbB = BodyData::Of(*b->GetBody()).Limb) {
        (limbB->*hook)(b, a);
    }
}

}  // namespace

void gContactListener::BeginContact(b2Contact* contact) {
    TellLimb(*contact, &gLimb::OnBeginContact);
}

void gContactListener::EndContact(b2Contact* contact) {
    TellLimb(*contact, &gLimb::OnEndContact);
}
