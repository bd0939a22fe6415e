#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Vec2.h"

struct vrEmitterDesc;
struct vrParticle;

// The gas that the walking castle lets out. Twice a second it hurts every soldier in the box around those of
// its puffs that can still be seen. Puffs that outlive it are harmless.
class PoisonCloud {
public:
    // The puffs are this much faster, in pixels a step, than the emitter table says.
    explicit PoisonCloud(double extraSpeed);

    void StartFlow();
    void StopFlow() { m_flowTimer = 0; }
    void Update(Vec2 vent);

private:
    // Particles are recycled. The serial number tells whether this one is still the puff that was let out.
    struct Puff {
        const vrParticle* Particle;
        std::uint64_t Serial;
    };

    void Emit(Vec2 vent);
    void Hurt() const;

    std::shared_ptr<vrEmitterDesc> m_desc;
    std::vector<Puff> m_puffs;
    double m_flowTimer = 0;
    double m_spawnTimer = 0;
    double m_damageTimer = 0;
};
