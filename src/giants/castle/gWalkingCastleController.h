#pragma once

#include <memory>
#include <string_view>

#include "giants/castle/CastleBlasts.h"
#include "giants/castle/CastleGarrison.h"
#include "giants/castle/PoisonCloud.h"

struct vrEmitter;

// The second half of the fight with the castle. The wreck rises on its legs and walks on along the route that
// it flew. It keeps sending out its garrison, and by turns lets out poison gas and shakes burning timber off
// itself. The controller belongs to the castle's clip.
class gWalkingCastleController {
public:
    static constexpr double ATTACK_COOLDOWN = 10;
    static constexpr std::string_view MSG_SHAKE_LOWEST = "shake_lowest";

    // Stands a walking castle up where the flying one has crashed, on that edge.
    static void InitWalkingCastle(const gGiant& flyingCastle, gPathEdge* edge);

    explicit gWalkingCastleController(gGiant& castle);

    void Update();
    void Destroy();
    // A cue from the castle's clip.
    void SendMessage(std::string_view message);

private:
    enum CastleState { CASTLEST_ACTIVE, CASTLEST_EXPLODING, CASTLEST_FINISHED, CASTLEST_RISING };
    enum Attack { ATTACK_POISONGAS, ATTACK_SHAKING };

    void UpdateState();
    void UpdateAttacks();
    void Die();
    void StartExploding();
    void EndDamageSmoke();
    void UpdateSmokeBursts();
    Vec2 GetRandomHullPoint() const;
    void CreateDebris(Vec2 point, double angle) const;

    gGiant& m_castle;
    gLimb& m_body;
    CastleState m_castleState = CASTLEST_RISING;
    CastleGarrison m_garrison;
    CastleBlasts m_blasts;
    PoisonCloud m_gas;
    std::shared_ptr<vrEmitter> m_damageSmokeEmt;

    Attack m_nextAttack = ATTACK_POISONGAS;
    double m_attackTimer = ATTACK_COOLDOWN;
    double m_shakingSmokeTimer = 0;
    double m_shakingSmokeSpawnTimer = 0;
};
