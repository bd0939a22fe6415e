/*
 * Runs the flying castle as a set of timers that Update steps in a fixed order. The radar fills
 * m_enemies, the battery draws its targets from that list, and the cannons carry out the orders;
 * when the last cannon goes, the castle loses the invincible flag that the constructor set.
 * UpdateState sends out waves until the castle dies, then stops the engine and runs the blasts.
 * Destroy may come before or after that death, because StopEngine does nothing the second time.
 */
#include "giants/castle/gFlyingCastleController.h"

#include <algorithm>

#include "core/Emitters.h"
#include "engine/SoundMgr.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "krenn/kUtil.h"
#include "units/gUnitMgr.h"
#include "world/gPathEdge.h"

namespace {

constexpr double RADAR_INTERVAL = 3;
constexpr double FIRST_VOLLEY_DELAY = 20;
constexpr double SHOT_INTERVAL = 0.5;
constexpr Vec2 FUNNEL{82, 7};  // on the body
constexpr const char* ENGINE_SOUND = "flying_castle_engine";

struct Mount {
    const char* UnitType;
    const char* PaintedCannon;  // what the clip shows in its place outside a battle
    Vec2 Position;              // in the castle's clip
    double Rotation;
    GiantClip::NodePair Edge;
};

// Listed in firing order: a volley starts with the first entry. Removing a lost cannon may change
// the order of the rest.
const Mount MOUNTS[] = {
    {"FlyingCastleFrontCannonL", "cannon_f_l", {-70, 14}, 41, {"body_node10", "body_node11"}},
    {"FlyingCastleFrontCannonR", "cannon_f_r", {-44.5, 12.3}, 47, {"body_node10", "body_node11"}},
    {"FlyingCastleFrontCannonM", "cannon_mid", {11, -12.5}, -53, {"body_node11", "body_node12"}},
    {"FlyingCastleFrontCannonB", "cannon_b", {70.8, -11.8}, -42, {"body_node14", "body_node13"}},
};

const CastleGarrison::Plan GARRISON{
    .RiderWaves = {{"GoblinArcher", 2},
                   {"GoblinArcher", 2},
                   {"GoblinArcher", 3},
                   {"DarkWizard", 3},
                   {"DarkWizard", 4},
                   {"BazookaBros", 3},
                   {"BazookaBros", 4}},
    .WalkerWaves = {{"Paratrooper", 6},
                    {"Paratrooper", 6},
                    {"OrcWarchief", 5},
                    {"ParatrooperBig", 5},
                    {"SkeletonKing", 5}},
    .FirstWave = CastleGarrison::SPAWNST_WALKER,
    .FirstDelay = 10,
    .EntryEdge = {"body_nodeEntry", "body_node1"},
    .ExitEdge = {"body_node1", "body_node2"},
    .WalkerStart = "body_node1",
    .RiderEdges = {{"body_node9", "body_node10"},
                   {"body_node10", "body_node11"},
                   {"body_node11", "body_node12"},
                   {"body_node15", "body_node13"},
                   {"body_node13", "body_node12"}},
};

}  // namespace

gFlyingCastleController::gFlyingCastleController(gGiant& castle)
    : m_castle(castle),
      m_body(*castle.GetLimbByName("body")),
      m_garrison(castle, GARRISON),
      m_radarTimer(RADAR_INTERVAL),
      m_cannonTimer(FIRST_VOLLEY_DELAY) {
    castle.SetStateFlags(UNITSTATE_INVINCIBLE);
    SoundMgr::GetInstance().PlayShared2(ENGINE_SOUND, 0, true);
    MountCannons();
    m_smokeEmitter = StartEmitter("CastleWhiteSmoke", m_body.LocalToWorld(FUNNEL));
    // Keeps the emitter from running out by itself; StopEngine sets the time to zero to end it.
    m_smokeEmitter->Time = LARGEST_REAL;
}

void gFlyingCastleController::MountCannons() {
    vrMovie& clip = *m_castle.GetMovie();
    for (const Mount& mount : MOUNTS) {
        const Vec2 position = m_castle.GetWorldMatrix(clip).Apply(mount.Position);
        gUnit& cannon = m_garrison.CreateUnit(mount.UnitType, position, m_garrison.FindEdge(mount.Edge));
        cannon.GetMovie()->SetRotation(mount.Rotation);
        m_cannons.emplace_back().InitCannon(cannon);
        clip.Child(mount.PaintedCannon).visible = false;
    }
}

void gFlyingCastleController::Update() {
    if (m_castle.GetCurEdge()) m_lastEdge = m_castle.GetCurEdge();
    UpdateSmoke();
    UpdateRadar();
    UpdateCannons();
    UpdateBattery();
    UpdateState();
    m_garrison.UpdateUnits();
}

void gFlyingCastleController::UpdateSmoke() {
    if (!m_smokeEmitter) return;
    // No edge counts as open sky here, unlike in IsOnOpenGround, so the smoke goes on after the
    // castle leaves the path.
    m_smokeEmitter->bEnabled = !m_castle.GetCurEdge() || m_castle.IsOnOpenGround();
    if (!m_smokeEmitter->bEnabled) return;
    m_smokeEmitter->Position = m_body.LocalToWorld(FUNNEL);
    m_smokeEmitter->Container = m_castle.GetMovie()->Parent()->Shared<Sprite>();
}

void gFlyingCastleController::UpdateRadar() {
    m_radarTimer -= Time::fixedDeltaTime;
    if (m_radarTimer > 0) return;
    m_radarTimer = RADAR_INTERVAL;
    CollectEnemies();
}

void gFlyingCastleController::CollectEnemies() {
    m_enemies.clear();
    const gPathEdge* below = m_castle.GetCurEdge();
    // The list was cleared above, so off the map the cannons find no target and hold fire.
    if (!below) return;

    IGame::Game()->GetUnitMgr()->QueryAround(m_castle.GetWorldPos(), CANNON_ATTACK_RANGE, [&](gUnit& unit) {
        if (unit.GetParty() != PARTY_PLAYER || unit.IsDead() || unit.IsRangedGarrison()) return;
        const gPathEdge* edge = unit.GetCurMapEdge();
        if (edge && edge->Room == below->Room) m_enemies.push_back(&unit);
    });
}

// Starts at a random entry and walks down, wrapping to the end and dropping the dead on the way.
// With four entries and a start at 1, two dead in a row give index 0 of three, then index 1 of
// two. When the last entry goes the subtraction wraps round, but the loop ends before the index is
// used.
gUnit* gFlyingCastleController::GetRandomEnemy() {
    std::size_t index = m_enemies.empty() ? 0 : CastleGarrison::RandomIndex(m_enemies.size());
    while (!m_enemies.empty()) {
        if (!m_enemies[index]->IsDeadOrDeleted()) return m_enemies[index];
        kUtil::RemoveUnordered(m_enemies, index);
        index = (index == 0 ? m_enemies.size() : index) - 1;
    }
    return nullptr;
}

void gFlyingCastleController::UpdateCannons() {
    // Runs backwards so that a removal does not disturb the places still to be visited.
    for (std::size_t i = m_cannons.size(); i-- > 0;) {
        m_cannons[i].Update();
        if (!m_cannons[i].IsDead()) continue;
        m_cannons[i].Destroy();
        kUtil::RemoveUnordered(m_cannons, i);
        if (m_cannons.empty()) {
            m_cannonState = CANNONST_DESTROYED;
            m_castle.ClearStateFlags(UNITSTATE_INVINCIBLE);
        }
    }
}

void gFlyingCastleController::UpdateBattery() {
    if (m_cannonState == CANNONST_DESTROYED) return;
    m_cannonTimer -= Time::fixedDeltaTime;
    if (m_cannonTimer > 0) return;

    if (m_cannonState == CANNONST_FIRING) {
        FireNextCannon();
    } else if (std::ranges::all_of(m_cannons, &gCastleCannon::IsReadyToFire)) {
        // A cannon throws if ordered to fire with its ball up, so a volley waits until each is
        // ready. The zero timer lets the first shot go on the next step; with four cannons and
        // enough targets, the shots come half a second apart and the five-second cooldown runs
        // from the fourth.
        m_cannonState = CANNONST_FIRING;
        m_cannonTimer = 0;
        m_iCannon = 0;
    }
}

// The volley ends with the last cannon, or with the first that has nothing to shoot at.
void gFlyingCastleController::FireNextCannon() {
    // The list may have shrunk since the last shot, so the index is checked before use.
    const bool bLoaded = m_iCannon < m_cannons.size() && m_cannons[m_iCannon].IsReadyToFire();
    const gUnit* target = bLoaded ? GetRandomEnemy() : nullptr;
    if (target) m_cannons[m_iCannon++].AttackUnit(*target);

    if (target && m_iCannon < m_cannons.size()) {
        m_cannonTimer = SHOT_INTERVAL;
    } else {
        // Also reached without a shot when no enemy is near, so the next try comes a full cooldown
        // later.
        m_cannonState = CANNONST_COOLDOWN;
        m_cannonTimer = CANNON_COOLDOWN;
    }
}

void gFlyingCastleController::UpdateState() {
    switch (m_state) {
    case STATE_SPAWNING:
        m_garrison.UpdateWaves();
        if (m_castle.IsDead()) {
            StopEngine();
            m_state = STATE_EXPLODING;
        }
        break;
    case STATE_EXPLODING:
        if (m_blasts.Update(m_body)) m_state = STATE_FINISHED;
        break;
    case STATE_FINISHED:
        // What has broken off fades away, and a giant copies only its parts' transforms.
        for (const char* part : {"tower_b1", "tower_b2", "flag_b"}) {
            m_castle.GetMovie()->Child(part).alpha = m_castle.GetAnimSource()->Child(part).alpha;
        }
        break;
    }
}

void gFlyingCastleController::StopEngine() {
    // The emitter doubles as the sign that the engine runs. StopEngine is called at death and
    // again by Destroy, and the second call leaves the sound alone.
    if (!m_smokeEmitter) return;
    m_smokeEmitter->Time = 0;
    m_smokeEmitter.reset();
    SoundMgr::GetInstance().StopShared(ENGINE_SOUND);
}

void gFlyingCastleController::Destroy() {
    StopEngine();
    for (gCastleCannon& cannon : m_cannons) cannon.Destroy();
    m_cannons.clear();
    m_enemies.clear();
}
