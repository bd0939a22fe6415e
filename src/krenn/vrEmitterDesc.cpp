/*
 * Turns an emitter's XML element into a descriptor by way of one table of rows. Reading and
 * checking both walk that table, so a row added to it takes part in each. Checking also looks the
 * image up in the library, while reading only tests that an image is named and that the spawn rate
 * is usable.
 */
#include "krenn/vrEmitterDesc.h"

#include <stdexcept>

#include "platform/TableRows.h"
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

    // Takes the name as it stands; whether it exists is left to Check.
    void Read(std::string_view text, std::string& field) const { field = text; }
};

// The rows of an emitter, in the order in which they are checked. A rate of motion is written per second.
template <class Visit>
void Fields(vrEmitterDesc& desc, Visit& visit) {
    visit.Text({"Name", FILLED}, desc.Name);
    visit.Formatted({"ImageCls", FILLED}, desc.ImageCls, ImageFormat{});
    visit.Real("Duration", desc.Duration, PARTICLE_NUMBER);
    // Not a Rate: vrParticleMgr divides 1 by it to get the seconds between spawns, so it must stay
    // per second.
    visit.Real("SpawnRate", desc.SpawnRate, SPAWN_RATE);
    visit.Real("ParticleLifetime", desc.ParticleLifetime, PARTICLE_NUMBER);
    visit.Vector("PositionOffset", desc.PositionOffset, PARTICLE_NUMBER);
    visit.Real("AngleDeg", desc.AngleDeg, PARTICLE_NUMBER);
    visit.Real("AngleOffsetDeg", desc.AngleOffsetDeg, PARTICLE_NUMBER);
    visit.Real("Scale", desc.Scale, PARTICLE_NUMBER);
    visit.Rate("ScaleSpeed", desc.ScaleSpeed, PARTICLE_NUMBER);
    visit.Rate("Speed", desc.Speed, PARTICLE_NUMBER);
    visit.Vector("Acceleration", desc.Acceleration, PARTICLE_NUMBER, true);
    visit.Rate("SpeedOffset", desc.SpeedOffset, PARTICLE_NUMBER);
    visit.Rate("AngularSpeed", desc.AngularSpeed, PARTICLE_NUMBER);
    visit.Rate("AngularSpeedOffset", desc.AngularSpeedOffset, PARTICLE_NUMBER);
    visit.Rate("AlphaAnim", desc.AlphaAnim, PARTICLE_NUMBER);
    visit.Real("AlphaStart", desc.AlphaStart, PARTICLE_NUMBER, 1);
    visit.Real("DirectionDeg", desc.DirectionDeg, PARTICLE_NUMBER);
    visit.Real("DirectionDegOffset", desc.DirectionDegOffset, PARTICLE_NUMBER);
}

// A function template cannot be passed as a value, so this generic lambda wraps Fields for
// whichever visitor comes.
const auto TABLE = [](vrEmitterDesc& desc, auto& visit) { Fields(desc, visit); };

}  // namespace

void vrEmitterDesc::ReadFromXML(const pugi::xml_node& element) {
    ReadRows(element, *this, TABLE);
    // Written as a negation so that NaN fails too. The rows are read first, so Name is there for
    // the message, and the descriptor already holds the new values when this throws.
    if (ImageCls.empty() || !(SpawnRate >= 0)) {
        throw std::runtime_error("Emitter \"" + Name + "\" needs an ImageCls and a SpawnRate of 0 or more");
    }
}

vrEmitterDesc vrEmitterDesc::CheckXML(const pugi::xml_node& element) {
    return CheckRows<vrEmitterDesc>(element, TABLE);
}
