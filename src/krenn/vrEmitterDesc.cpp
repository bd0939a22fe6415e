#include "krenn/vrEmitterDesc.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "krenn/kUtil.h"
#include "krenn/kVecUtil.h"
#include "platform/Clock.h"

void vrEmitterDesc::ReadFromXML(const pugi::xml_node& element) {
    const auto number = [&element](const char* name) { return kUtil::NumberAttribute(element, name); };
    const auto perStep = [&number](const char* name) { return number(name) / Clock::FRAME_RATE; };
    const auto vector = [&element](const char* name) {
        Vec2 value;
        kVecUtil::ReadVector2(value, element.attribute(name).value());
        return value;
    };

    Name = kUtil::StringAttribute(element, "Name");
    ImageCls = kUtil::StringAttribute(element, "ImageCls");
    Duration = number("Duration");
    SpawnRate = number("SpawnRate");
    ParticleLifetime = number("ParticleLifetime");
    PositionOffset = vector("PositionOffset");
    AngleDeg = number("AngleDeg");
    AngleOffsetDeg = number("AngleOffsetDeg");
    Scale = number("Scale");
    ScaleSpeed = perStep("ScaleSpeed");
    Speed = perStep("Speed");
    Acceleration = vector("Acceleration") / Clock::FRAME_RATE;
    SpeedOffset = perStep("SpeedOffset");
    AngularSpeed = perStep("AngularSpeed");
    AngularSpeedOffset = perStep("AngularSpeedOffset");
    AlphaAnim = perStep("AlphaAnim");
    AlphaStart = kUtil::NumberAttribute(element, "AlphaStart", 1);
    DirectionDeg = number("DirectionDeg");
    DirectionDegOffset = number("DirectionDegOffset");

    if (ImageCls.empty() || !(SpawnRate >= 0)) {
        throw std::runtime_error("Emitter \"" + Name + "\" needs an ImageCls and a SpawnRate of 0 or more");
    }
}
