#pragma once

#include <memory>
#include <string>

#include "platform/CheckedXml.h"
#include "platform/Vec2.h"

namespace pugi {
class xml_node;
}

// What an emitter's document may hold. Its numbers only shape how the particles look, so any that stays far
// from overflow in a particle's sums will do. An emitter spawns all the particles that fall due in a step at
// once: its rate, a second's worth, keeps that to a few hundred.
inline constexpr Range PARTICLE_NUMBER{-1'000'000, 1'000'000};
inline constexpr Range SPAWN_RATE{0, 10'000};

// How an emitter spawns its particles and how they move. Times are seconds. Rates of motion are given per
// second in the document and kept here per step; each "Offset" is a random spread to either side.
struct vrEmitterDesc {
    // Throws a DocumentFault that says what is wrong. The image that it names is the table's to check.
    static vrEmitterDesc CheckXML(const pugi::xml_node& element);
    // Throws an error that names the emitter if it has no image or a negative rate.
    void ReadFromXML(const pugi::xml_node& element);

    // Descriptors are shared; whoever wants other values changes a copy.
    std::shared_ptr<vrEmitterDesc> Copy() const { return std::make_shared<vrEmitterDesc>(*this); }

    std::string Name;
    std::string ImageCls;
    double Duration = 1;  // 0 or less: endless
    double SpawnRate = 1;
    double ParticleLifetime = 1;
    Vec2 PositionOffset;
    double AngleDeg = 0;
    double AngleOffsetDeg = 0;
    double Scale = 1;
    double ScaleSpeed = 0;
    double Speed = 0;
    Vec2 Acceleration;
    double SpeedOffset = 0;
    double AngularSpeed = 0;
    double AngularSpeedOffset = 0;
    double AlphaAnim = 0;
    double AlphaStart = 1;
    double DirectionDeg = 0;
    double DirectionDegOffset = 0;
};
