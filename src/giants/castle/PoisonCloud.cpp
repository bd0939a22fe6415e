#include "giants/castle/PoisonCloud.h"

#include "core/Emitters.h"
#include "engine/SoundMgr.h"
#include "units/gUnit.h"

namespace {

constexpr int DAMAGE = 100;
constexpr double DAMAGE_INTERVAL = 0.5;
constexpr double PUFF_SIZE = 60;
constexpr double HARMLESS_ALPHA = 0.3;
constexpr Vec2 FLOW_DIRECTION{1, 0};

}  // namespace

PoisonCloud::PoisonCloud(double extraSpeed)
    : m_desc(gDataBank::GetInstance().GetEmitterDesc("CastlePoisonGas")->Copy()) {
    m_desc->Speed += extraSpeed;
}

void PoisonCloud::StartFlow() {
    m_flowTimer = m_desc->Duration;
    m_spawnTimer = 1 / m_desc->SpawnRate;
    m_damageTimer = DAMAGE_INTERVAL;
    SoundMgr::GetInstance().PlayOnce("gas_flow");
}

void PoisonCloud::Update(Vec2 vent) {
    if (m_flowTimer > 0) Emit(vent);
    if (m_puffs.empty()) return;

    std::erase_if(m_puffs, [](const Puff& puff) {
        return puff.Particle->Serial != puff.Serial || !puff.Particle->Image;
    });
    m_damageTimer -= Time::fixedDeltaTime;
    if (m_damageTimer > 0) return;
    m_damageTimer = DAMAGE_INTERVAL;
    Hurt();
}

void PoisonCloud::Emit(Vec2 vent) {
    m_flowTimer -= Time::fixedDeltaTime;
    m_spawnTimer -= Time::fixedDeltaTime;
    if (m_spawnTimer > 0) return;
    m_spawnTimer += 1 / m_desc->SpawnRate;

    const vrParticle& particle = IGame::Game()->GetParticleMgr()->CreateParticle(
        vent, FLOW_DIRECTION, *m_desc, IGame::GetLayer(LAYER_OBJECT));
    m_puffs.push_back({&particle, particle.Serial});
}

void PoisonCloud::Hurt() const {
    Rect cloud;
    for (const Puff& puff : m_puffs) {
        const DisplayObject& image = *puff.Particle->Image;
        if (image.alpha > HARMLESS_ALPHA)
            cloud = cloud.United(Rect::Around(image.Position(), PUFF_SIZE, PUFF_SIZE));
    }
    if (!cloud.IsEmpty()) gUnit::DamageArea(cloud, DAMAGE, PARTY_PLAYER, ATTACK_UNTYPED);
}
