/*
 * Drives the walking castle from its rise to its end. InitWalkingCastle spawns the giant, puts a
 * controller in its clip and hooks it to the giant's callbacks; from then on Update advances
 * m_castleState, and the gas, smoke bursts and garrison units are stepped whatever the state.
 * Attacks and new waves come only while the castle is active. Debris is not timed here but thrown
 * when SendMessage gets its cue.
 */
#include "giants/castle/gWalkingCastleController.h"

#include <cmath>

#include "UnitStates/GiantAttackUnit.h"
#include "UnitStates/UnitFollowWaypoint.h"
#include "core/Emitters.h"
#include "core/gActorMgr.h"
#include "giants/castle/FortressDestroyed.h"
#include "giants/castle/gDebris.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "units/gUnitMgr.h"
#include "world/EnemySpawning.h"
#include "world/gEnemyMgr.h"

namespace {

constexpr double END_GAME_DELAY = 6;
constexpr double SHAKING_SMOKE_TIME = 1.5;
constexpr double SHAKING_SMOKE_BURST_INTERVAL = 0.1;
constexpr int DEBRIS_PER_JOLT = 3;
constexpr double MIN_DEBRIS_SPEED = 200.0 / FPS;
constexpr double MAX_DEBRIS_SPEED = 240.0 / FPS;

// On the body.
constexpr Vec2 BREACH{164, 79};
constexpr Vec2 GAS_VENT{103, 12};
constexpr Rect HULL{25, 110, 200, 40};

const CastleGarrison::Plan GARRISON{
    .RiderWaves = {{"GoblinArcher", 3},
                   {"GoblinArcher", 3},
                   {"GoblinArcher", 3},
                   {"DarkWizard", 3},
                   {"DarkWizard", 4},
                   {"BazookaBros", 4},
                   {"BazookaBros", 5}},
    .WalkerWaves = {{"Ghost", 6},
                    {"Minotaur", 6},
                    {"Doppleganger", 5},
                    {"ParatrooperBig", 5},
                    {"Centaur", 5},
                    {"SkeletonKing", 6},
                    {"MinotaurWarlord", 6}},
    .FirstWave = CastleGarrison::SPAWNST_RIDER,
    .FirstDelay = 0,
    .EntryEdge = {"body_nodeEntry", "body_node12"},
    .ExitEdge = {"body_node12", "body_node11"},
    .WalkerStart = "body_nodeEntry",
    .RiderEdges = {{"body_node7", "body_node8"},
                   {"body_node8", "body_node9"},
                   {"body_node9", "body_node10"},
                   {"body_node11", "body_node10"}},
};

double RandomAngle() {
    return kMath::RandomRange(0, 2 * kMath::PI);
}

}  // namespace

void gWalkingCastleController::InitWalkingCastle(const gGiant& flyingCastle, gPathEdge* edge) {
    // The two castles may stand at different heights above their ground line, so the ground point
    // is carried over, not the position. A flying castle at y 100 with a GetGroundY of 80 gives
    // 180; a walking one with 60 is then placed at 120.
    const Vec2 ground = flyingCastle.GetPosition() + Vec2{0, flyingCastle.GetGroundY()};
    gGiant& castle =
        *IGame::Game()->GetUnitMgr()->Spawn(EnemyDesc("WalkingCastle"), ground, PARTY_ENEMY).AsGiant();
    // Throws std::bad_cast if the unit's clip has another class.
    auto& clip = dynamic_cast<FortressDestroyed&>(*castle.GetMovie());
    clip.scaleX = flyingCastle.GetMovie()->scaleX;
    castle.AttachToPathEdge(edge, ground.x, ground.y - castle.GetGroundY());

    const auto& flight = flyingCastle.GetRootState().GetState<UnitFollowWaypoint>();
    castle.FollowRoute(flight.GetWaypoint(), flight.GetCurWaypointNodeIndex());
    // Stays locked until the clip reaches rise_end, where UpdateState unlocks it.
    castle.SendMessage(MSG_LOCKUNIT);
    castle.PlayAnim("rise");

    clip.Controller = std::make_unique<gWalkingCastleController>(castle);
    castle.UpdateCb = [&clip] { clip.Controller->Update(); };
    castle.DestroyCb = [&clip] {
        clip.Controller->Destroy();
        clip.Controller.reset();
    };
}

gWalkingCastleController::gWalkingCastleController(gGiant& castle)
    : m_castle(castle),
      m_body(*castle.GetLimbByName("body")),
      m_garrison(castle, GARRISON),
      m_gas(castle.GetCurUnitDesc().Speed),
      m_damageSmokeEmt(StartEmitter("CastleDamageSmoke", m_body.LocalToWorld(BREACH), 0)) {
    m_damageSmokeEmt->Time = LARGEST_REAL;

    // The next update notices the death, but by then another enemy's going may have ended the battle.
    castle.DeathCb = [this] {
        if (m_castleState == CASTLEST_ACTIVE) IGame::Game()->GetEnemyMgr()->DelayEndGame(END_GAME_DELAY);
    };
}

void gWalkingCastleController::Update() {
    // First, so that a death in the open stops the gas flow before m_gas lets out another puff.
    UpdateState();
    if (m_damageSmokeEmt) m_damageSmokeEmt->Position = m_body.LocalToWorld(BREACH);
    m_gas.Update(m_body.LocalToWorld(GAS_VENT));
    UpdateSmokeBursts();
    m_garrison.UpdateUnits();
}

void gWalkingCastleController::UpdateState() {
    switch (m_castleState) {
    case CASTLEST_RISING:
        if (m_castle.GetCurrentAnim() == "rise_end") {
            m_castleState = CASTLEST_ACTIVE;
            m_castle.SendMessage(MSG_UNLOCKUNIT);
        }
        break;
    case CASTLEST_ACTIVE:
        if (m_castle.IsDead()) {
            Die();
        } else if (!m_castle.IsInState<GiantAttackUnit>()) {
            // The countdown stands still while the giant is in its attack state, so that time does
            // not eat into the cooldown.
            UpdateAttacks();
        }
        m_garrison.UpdateWaves();
        break;
    case CASTLEST_EXPLODING:
        if (m_blasts.Update(m_body)) m_castleState = CASTLEST_FINISHED;
        break;
    case CASTLEST_FINISHED: break;
    }
}

void gWalkingCastleController::UpdateAttacks() {
    m_attackTimer -= Time::fixedDeltaTime;
    if (m_attackTimer > 0) return;
    m_attackTimer = ATTACK_COOLDOWN;

    if (m_nextAttack == ATTACK_POISONGAS) {
        m_nextAttack = ATTACK_SHAKING;
        m_gas.StartFlow();
    } else {
        m_nextAttack = ATTACK_POISONGAS;
        m_castle.SendMessage(MSG_GIANT_ATTACK, std::string("shake"));
        m_shakingSmokeTimer = SHAKING_SMOKE_TIME;
        // Already due, so the first burst comes in this same step: UpdateSmokeBursts runs after
        // UpdateState and takes the timer below zero.
        m_shakingSmokeSpawnTimer = 0;
    }
}

void gWalkingCastleController::Die() {
    // DeathCb has asked for this delay already if the castle died while active. A castle killed
    // while rising gets it here, once the rise is over.
    IGame::Game()->GetEnemyMgr()->DelayEndGame(END_GAME_DELAY);
    if (m_castle.IsOnOpenGround()) {
        StartExploding();
    } else {
        // Without open ground there are no blasts, and the damage smoke stays until Destroy ends
        // it.
        m_castleState = CASTLEST_FINISHED;
    }
}

void gWalkingCastleController::StartExploding() {
    m_castleState = CASTLEST_EXPLODING;
    m_gas.StopFlow();
    EndDamageSmoke();
}

void gWalkingCastleController::EndDamageSmoke() {
    // Called both at the explosion and from Destroy, so the emitter may be gone already.
    if (m_damageSmokeEmt) m_damageSmokeEmt->Time = 0;
    m_damageSmokeEmt.reset();
}

void gWalkingCastleController::UpdateSmokeBursts() {
    if (m_shakingSmokeTimer <= 0) return;
    m_shakingSmokeTimer -= Time::fixedDeltaTime;
    m_shakingSmokeSpawnTimer -= Time::fixedDeltaTime;
    if (m_shakingSmokeSpawnTimer >= 0) return;

    m_shakingSmokeSpawnTimer = SHAKING_SMOKE_BURST_INTERVAL;
    const Vec2 point = GetRandomHullPoint();
    StartEmitter("CastleSmallSmokeBurst", point, RandomAngle());
}

Vec2 gWalkingCastleController::GetRandomHullPoint() const {
    // The point is picked in the body's coordinates, x from 25 to 225 and y from 110 to 150, and
    // so moves with the body.
    return m_body.LocalToWorld(
        {kMath::RandomRange(HULL.x, HULL.Right()), kMath::RandomRange(HULL.y, HULL.Bottom())});
}

void gWalkingCastleController::SendMessage(std::string_view message) {
    if (message != MSG_SHAKE_LOWEST) return;
    for (int i = 0; i < DEBRIS_PER_JOLT; ++i) {
        const Vec2 point = GetRandomHullPoint();
        CreateDebris(point, RandomAngle());
    }
}

void gWalkingCastleController::CreateDebris(Vec2 point, double angle) const {
    StartEmitter("CastleSmallExplosion", point, angle);
    // Angle 0 throws the beam straight down and a quarter turn throws it to the right, as y grows
    // downward.
    const Vec2 velocity =
        Vec2{std::sin(angle), std::cos(angle)} * kMath::RandomRange(MIN_DEBRIS_SPEED, MAX_DEBRIS_SPEED);
    // Each beam gets its own ground height around the castle's feet, so they do not come to rest
    // in one line.
    const double landingY = m_castle.GetFeet().y + kMath::RandomRange(-GROUND_WIDTH, GROUND_WIDTH);
    IGame::Game()->GetActorMgr()->Spawn<gDebris>().InitDebris(point.x, point.y, velocity, landingY);
}

void gWalkingCastleController::Destroy() {
    // The callback holds this controller, which DestroyCb frees right after this call.
    m_castle.DeathCb = nullptr;
    EndDamageSmoke();
}
