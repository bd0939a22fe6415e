#pragma once

class b2Body;
class gLimb;
class gPathEdge;
class gTower;
struct b2BodyDef;

// Says what a physics body stands for: one of the three is set. The body's owner keeps this record, at a
// fixed address, for as long as the body exists.
struct BodyData {
    gPathEdge* Edge = nullptr;  // a stretch of the map's paths
    gTower* Tower = nullptr;
    gLimb* Limb = nullptr;

    // All three are null for a body that was given no record.
    static const BodyData& Of(b2Body& body);
    void AttachTo(b2BodyDef& definition) const;
};
