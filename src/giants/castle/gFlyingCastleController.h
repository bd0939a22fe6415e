#pragma once

#include <memory>
#include <vector>

#include "giants/castle/CastleBlasts.h"
#include "giants/castle/CastleGarrison.h"
#include "giants/castle/gCastleCannon.h"

struct vrEmitter;

// The first half of the fight with the castle. It cannot be hurt while any of its four cannons stands; they
// fire in volleys at soldiers nearby, and its garrison comes out through the mouth. When it dies it is shaken
// by blasts, and its clip hands over to gWalkingCastleController.
class gFlyingCastleController {
public:
    static constexpr double CANNON_COOLDOWN = 5;
    static constexpr double CANNON_ATTACK_RANGE = 300;

    explicit gFlyingCastleController(gGiant& castle);

    void Update();
    void Destroy();

    // The edge that it is over, or the last one if it is leaving the map.
    gPathEdge* GetLastEdge() const { return m_lastEdge; }

private:
    enum State { STATE_SPAWNING, STATE_EXPLODING, STATE_FINISHED };
    enum CannonState { CANNONST_COOLDOWN, CANNONST_FIRING, CANNONST_DESTROYED };

    void MountCannons();
    void UpdateSmoke();
    void UpdateRadar();
    void CollectEnemies();
    gUnit* GetRandomEnemy();
    void UpdateCannons();
    void UpdateBattery();
    void FireNextCannon();
    void UpdateState();
    void StopEngine();

    gGiant& m_castle;
    gLimb& m_body;
    gPathEdge* m_lastEdge = nullptr;
    State m_state = STATE_SPAWNING;
    CastleGarrison m_garrison;
    CastleBlasts m_blasts;
    std::shared_ptr<vrEmitter> m_smokeEmitter;  // held, like the engine's sound, until the engine stops

    double m_radarTimer;
    std::vector<gUnit*> m_enemies;
    std::vector<gCastleCannon> m_cannons;
    CannonState m_cannonState = CANNONST_COOLDOWN;
    double m_cannonTimer;
    std::size_t m_iCannon = 0;  // the next to fire in a volley
};
