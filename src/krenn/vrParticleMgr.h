#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "krenn/vrEmitterDesc.h"

class DisplayObject;
class Sprite;

// Spawns particles while it lives. Whoever holds one may move, aim, disable or end it, and can still read it
// after the manager has dropped it: its Time is then 0 or less.
struct vrEmitter {
    std::shared_ptr<Sprite> Container;
    std::shared_ptr<const vrEmitterDesc> EmitterDesc;
    bool bEnabled = true;  // while false it neither spawns nor ages
    double Time = 0;       // seconds left
    double SpawnTimer = 0;
    double SpawnDelay = 0;
    Vec2 Position;
    Vec2 Direction;
};

// One image that moves, turns, grows and fades by the step until its lifetime is up.
struct vrParticle {
    std::shared_ptr<DisplayObject> Image;  // none while idle
    double Lifetime = 0;
    double AngularSpeed = 0;
    double ScaleSpeed = 0;
    double AlphaAnim = 0;
    Vec2 Velocity;
    Vec2 Acceleration;

    // Particles are reused. This changes with every spawn, so a holder can tell that its particle is gone.
    std::uint64_t Serial = 0;

    void Clear();
};

// Owns emitters and particles. Particles are recycled here and their images through gPool, so a battle full
// of dust allocates almost nothing per step.
class vrParticleMgr {
public:
    // The pool of particles grows by `blockSize` at a time.
    explicit vrParticleMgr(int blockSize);
    ~vrParticleMgr();
    vrParticleMgr(const vrParticleMgr&) = delete;
    vrParticleMgr& operator=(const vrParticleMgr&) = delete;

    std::shared_ptr<vrEmitter> CreateEmitter(std::shared_ptr<const vrEmitterDesc> desc, Vec2 position,
                                             double radians, Sprite& container);

    // The particle stays at its address for as long as the manager lives.
    vrParticle& CreateParticle(Vec2 position, Vec2 direction, const vrEmitterDesc& desc, Sprite& container);

    void Update(double dt);
    void KillParticles();
    void Reset();  // kills the emitters too

    int NumParticles() const { return static_cast<int>(m_active.size()); }
    int NumEmitters() const { return static_cast<int>(m_emitters.size()); }

private:
    vrParticle& GetFreeParticle();
    void UpdateEmitters(double dt);
    void UpdateParticles(double dt);

    int m_blockSize;
    std::uint64_t m_spawned = 0;
    std::deque<vrParticle> m_storage;
    std::vector<vrParticle*> m_idle;
    std::vector<vrParticle*> m_active;
    std::vector<std::shared_ptr<vrEmitter>> m_emitters;
};
