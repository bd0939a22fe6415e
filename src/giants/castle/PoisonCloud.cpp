/*
 * Lets out gas puffs for a while after StartFlow and hurts player units inside one box drawn round
 * the puffs that are still thick enough. Update emits while the flow timer runs, forgets puffs
 * whose particle has ended, then counts down to the next hit, so gas already in the air goes on
 * hurting after StopFlow.
 */
#include "giants/castle/PoisonCloud.h"

#include "core/Emitters.h"
#include "engine/SoundMgr.h"
#include "units/gUnit.h"

namespace {

constexpr int DAMAGE = 100;
constexpr double DAMAGE_INTERVAL = 0.5;
constexpr double PUFF_SIZE = 60;
constexpr double HARMLESS_ALPHA = 0.3;

}  // namespace

PoisonCloud::PoisonCloud(double extraSpeed)
    : m_poisonEmtDesc(gDataBank::GetInstance().GetEmitterDesc("CastlePoisonGas")->Copy()) {
    m_poisonEmtDesc->Speed += extraSpeed;
}

void PoisonCloud::StartFlow() {
    m_poisonEmtTimer = m_poisonEmtDesc->Duration;
    m_poisonSpawnTimer = 1 / m_poisonEmtDesc->SpawnRate;
    m_poisonDmgTimer = DAMAGE_INTERVAL;
    SoundMgr::GetInstance().PlayOnce("gas_flow");
}

void PoisonCloud::Update(Vec2 vent) {
    if (m_poisonEmtTimer > 0) Emit(vent);
    // With no puffs left the damage timer stands still.
    if (m_poisonParticles.empty()) return;

    std::erase_if(m_poisonParticles, [](const Puff& puff) {
        return puff.Particle->Serial != puff.Serial || !puff.Particle->Image;
    });
    m_poisonDmgTimer -= Time::fixedDeltaTime;
    if (m_poisonDmgTimer > 0) return;
    m_poisonDmgTimer = DAMAGE_INTERVAL;
    Hurt();
}

void PoisonCloud::Emit(Vec2 vent) {
    m_poisonEmtTimer -= Time::fixedDeltaTime;
    m_poisonSpawnTimer -= Time::fixedDeltaTime;
    if (m_poisonSpawnTimer > 0) return;
    // Adding the interval instead of setting it carries the overshoot over: at 0.1 seconds a puff,
    // a timer at -0.02 becomes 0.08, which holds the average rate.
    m_poisonSpawnTimer += 1 / m_poisonEmtDesc->SpawnRate;

    const vrParticle& particle = IGame::Game()->GetParticleMgr()->CreateParticle(
        vent, m_poisonEmtDir, *m_poisonEmtDesc, IGame::GetLayer(LAYER_OBJECT));
    m_poisonParticles.push_back({&particle, particle.Serial});
}

void PoisonCloud::Hurt() const {
    Rect cloud;
    for (const Puff& puff : m_poisonParticles) {
        const DisplayObject& image = *puff.Particle->Image;
        if (image.alpha > HARMLESS_ALPHA)
            cloud = cloud.United(Rect::Around(image.Position(), PUFF_SIZE, PUFF_SIZE));
    }
    if (!cloud.IsEmpty()) gUnit::DamageArea(cloud, DAMAGE, PARTY_PLAYER, ATTACK_UNTYPED);
}
