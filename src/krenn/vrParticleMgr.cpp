/*
 * Runs particle effects: emitters count time and spawn, particles move and expire. Update serves
 * the emitters first, so a new particle is moved and aged in the step that spawns it. Between
 * calls a stored particle sits in either the idle or the active list, and a missing image marks it
 * as idle. Clear must therefore run before a particle goes back to the idle list.
 */
#include "krenn/vrParticleMgr.h"

#include "engine/DepthSorter.h"
#include "engine/gPool.h"
#include "engine/vrSprite.h"
#include "krenn/kMath.h"
#include "krenn/kUtil.h"
#include "krenn/kVecUtil.h"

namespace {

double Spread(double toEitherSide) {
    return kMath::RandomRange(-1, 1) * toEitherSide;
}

void Move(vrParticle& particle) {
    DisplayObject& image = *particle.Image;
    image.SetPosition(image.Position() + particle.Velocity);
    image.SetRotation(image.Rotation() + particle.AngularSpeed);
    image.SetScale(image.scaleX + particle.ScaleSpeed);
    image.alpha += particle.AlphaAnim;
    // Added after the move: with velocity 3 and acceleration 1 the steps are 3, 4, 5.
    particle.Velocity += particle.Acceleration;
}

}  // namespace

void vrParticle::Clear() {
    if (Image) {
        // The manager's destructor comes this way too, so each singleton is asked only if it
        // exists.
        if (DepthSorter::Exists()) DepthSorter::Get().Remove(*Image);
        Image->RemoveFromParent();
        if (gPool::Exists()) gPool::GetInstance().ReleaseObject(*Image);
        Image.reset();
    }
    Velocity = Acceleration = {};
    AngularSpeed = ScaleSpeed = AlphaAnim = 0;
}

vrParticleMgr::vrParticleMgr(int blockSize) : m_blockSize(blockSize) {}

vrParticleMgr::~vrParticleMgr() {
    Reset();
}

std::shared_ptr<vrEmitter> vrParticleMgr::CreateEmitter(std::shared_ptr<const vrEmitterDesc> desc,
                                                        Vec2 position, double radians, Sprite& container) {
    auto emitter = std::make_shared<vrEmitter>();
    emitter->Container = container.Shared<Sprite>();
    emitter->Position = position;
    emitter->Direction = Vec2::FromAngle(radians);
    emitter->Time = desc->Duration;
    // A rate of 20 gives 0.05 seconds. A rate of 0 would divide by zero, so it gets a delay too
    // long to fall due.
    emitter->SpawnDelay = desc->SpawnRate > 0 ? 1 / desc->SpawnRate : LARGEST_REAL;
    emitter->EmitterDesc = std::move(desc);
    return m_emitters.emplace_back(std::move(emitter));
}

vrParticle& vrParticleMgr::CreateParticle(Vec2 position, Vec2 direction, const vrEmitterDesc& desc,
                                          Sprite& container) {
    // Fetched before a particle is taken, so an exception here leaves no active particle without
    // an image.
    const auto image = gPool::GetInstance().GetFreeObj(desc.ImageCls);
    vrParticle& particle = GetFreeParticle();
    particle.Lifetime = desc.ParticleLifetime;
    particle.Image = image;

    container.AddChild(image);
    image->x = position.x + Spread(desc.PositionOffset.x);
    image->y = position.y + Spread(desc.PositionOffset.y);
    image->SetRotation(desc.AngleDeg + Spread(desc.AngleOffsetDeg));
    image->alpha = desc.AlphaStart;
    image->SetScale(desc.Scale);
    if (dynamic_cast<vrSprite*>(image.get())) DepthSorter::Get().Add(*image);

    particle.AngularSpeed = desc.AngularSpeed + Spread(desc.AngularSpeedOffset);
    particle.ScaleSpeed = desc.ScaleSpeed;
    particle.AlphaAnim = desc.AlphaAnim;
    // With direction (1, 0), Speed 4 and SpeedOffset 1, x falls in 3 to 5 and y in -1 to 1, before
    // the turn by DirectionDeg.
    particle.Velocity.x = direction.x * desc.Speed + Spread(desc.SpeedOffset);
    particle.Velocity.y = direction.y * desc.Speed + Spread(desc.SpeedOffset);
    kVecUtil::RotateVecInDeg(particle.Velocity, desc.DirectionDeg + Spread(desc.DirectionDegOffset));
    particle.Acceleration = desc.Acceleration;
    return particle;
}

vrParticle& vrParticleMgr::GetFreeParticle() {
    if (m_idle.empty()) {
        // A deque keeps its elements in place as it grows at the end, so the pointers in both
        // lists stay valid. The block size must be at least 1, or the idle list is still empty
        // below.
        for (int i = 0; i < m_blockSize; ++i) m_idle.push_back(&m_storage.emplace_back());
    }
    vrParticle& particle = *m_active.emplace_back(m_idle.back());
    m_idle.pop_back();
    particle.Serial = ++m_spawned;
    return particle;
}

void vrParticleMgr::Update(double dt) {
    UpdateEmitters(dt);
    UpdateParticles(dt);
}

void vrParticleMgr::UpdateEmitters(double dt) {
    // Backwards, because RemoveUnordered fills the gap with the last emitter, which has already
    // been served.
    for (std::size_t i = m_emitters.size(); i-- > 0;) {
        vrEmitter& emitter = *m_emitters[i];
        if (emitter.bEnabled) {
            emitter.SpawnTimer += dt;
            emitter.Time -= dt;
            // With a dt of 0.1 and a delay of 0.03 this spawns three and carries 0.01 over.
            while (emitter.SpawnTimer >= emitter.SpawnDelay) {
                emitter.SpawnTimer -= emitter.SpawnDelay;
                CreateParticle(emitter.Position, emitter.Direction, *emitter.EmitterDesc, *emitter.Container);
            }
        }
        // Duration is tested as well, since an endless emitter starts with Time at 0 or less.
        if (emitter.Time <= 0 && emitter.EmitterDesc->Duration > 0) {
            // A holder may keep the emitter, and this stops it from keeping the container alive.
            emitter.Container.reset();
            kUtil::RemoveUnordered(m_emitters, i);
        }
    }
}

void vrParticleMgr::UpdateParticles(double dt) {
    for (vrParticle* particle : m_active) {
        particle->Lifetime -= dt;
        if (particle->Lifetime > 0) {
            Move(*particle);
        } else {
            particle->Clear();
            m_idle.push_back(particle);
        }
    }
    // Removal waits until the loop over m_active is done; Clear has left the expired ones without
    // an image.
    std::erase_if(m_active, [](const vrParticle* particle) { return !particle->Image; });
}

void vrParticleMgr::KillParticles() {
    for (vrParticle* particle : m_active) {
        particle->Clear();
        m_idle.push_back(particle);
    }
    m_active.clear();
}

void vrParticleMgr::Reset() {
    KillParticles();
    for (const auto& emitter : m_emitters) {
        emitter->Time = 0;
        emitter->Container.reset();
    }
    m_emitters.clear();
}
