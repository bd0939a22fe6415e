#include "krenn/vrEmitterDesc.h"

#include <stdexcept>

#include "platform/CheckedXml.h"
#include "platform/display/Library.h"

namespace {

using namespace Rule;

// The image of the particles: a clip or a bitmap.
struct ImageFormat {
    void Check(const ElementReader& emitter, const char* name, std::string& field) const {
        field = emitter.Text(name);
        if (!Library::HasClip(field) && !Library::FindPicture(field))
            emitter.Fail(std::string(name) + " \"" + field + "\" names no clip or bitmap");
    }

    void Read(std::string_view text, std::string& field) const { field = text; }
};

// The rows of an emitter, in the order in which they are checked. A rate of motion is written per second.
template <class Visit>
void Fields(vrEmitterDesc& desc, Visit& visit) {
    constexpr Range NUMBER{-1'000'000, 1'000'000};

    visit.Text({"Name", FILLED}, desc.Name);
    visit.Formatted({"ImageCls", FILLED}, desc.ImageCls, ImageFormat{});
    visit.Real("Duration", desc.Duration, NUMBER);
    visit.Real("SpawnRate", desc.SpawnRate, {0, 10'000});
    visit.Real("ParticleLifetime", desc.ParticleLifetime, NUMBER);
    visit.Vector("PositionOffset", desc.PositionOffset, NUMBER);
    visit.Real("AngleDeg", desc.AngleDeg, NUMBER);
    visit.Real("AngleOffsetDeg", desc.AngleOffsetDeg, NUMBER);
    visit.Real("Scale", desc.Scale, NUMBER);
    visit.Rate("ScaleSpeed", desc.ScaleSpeed, NUMBER);
    visit.Rate("Speed", desc.Speed, NUMBER);
    visit.Vector("Acceleration", desc.Acceleration, NUMBER, true);
    visit.Rate("SpeedOffset", desc.SpeedOffset, NUMBER);
    visit.Rate("AngularSpeed", desc.AngularSpeed, NUMBER);
    visit.Rate("AngularSpeedOffset", desc.AngularSpeedOffset, NUMBER);
    visit.Rate("AlphaAnim", desc.AlphaAnim, NUMBER);
    visit.Real("AlphaStart", desc.AlphaStart, NUMBER, 1);
    visit.Real("DirectionDeg", desc.DirectionDeg, NUMBER);
    visit.Real("DirectionDegOffset", desc.DirectionDegOffset, NUMBER);
}

const auto TABLE = [](vrEmitterDesc& desc, auto& visit) { Fields(desc, visit); };

}  // namespace

void vrEmitterDesc::ReadFromXML(const pugi::xml_node& element) {
    ReadRows(element, *this, TABLE);
    if (ImageCls.empty() || !(SpawnRate >= 0)) {
        throw std::runtime_error("Emitter \"" + Name + "\" needs an ImageCls and a SpawnRate of 0 or more");
    }
}

vrEmitterDesc vrEmitterDesc::CheckXML(const pugi::xml_node& element) {
    return CheckRows<vrEmitterDesc>(element, TABLE);
}
