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
    void StopFlow() { m_poisonEmtTimer = 0; }
    void Update(Vec2 vent);

private:
    // Particles are recycled. The serial number tells whether this one is still the puff that was let out.
    struct Puff {
        const vrParticle* Particle;
        std::uint64_t Serial;
    };

    void Emit(Vec2 vent);
    void Hurt() const;

    std::shared_ptr<vrEmitterDesc> m_poisonEmtDesc;
    std::vector<Puff> m_poisonParticles;
    const Vec2 m_poisonEmtDir{1, 0};  // every puff sets off this way
    double m_poisonEmtTimer = 0;
    double m_poisonSpawnTimer = 0;
    double m_poisonDmgTimer = 0;
};
