#include "giants/castle/CastleGarrison.h"

#include <algorithm>

#include "UnitStates/UnitRiding.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gUtil.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "krenn/kMath.h"
#include "krenn/kUtil.h"
#include "platform/Random.h"
#include "units/gUnitMgr.h"
#include "world/EnemySpawning.h"
#include "world/gMap.h"

namespace {

constexpr double RANK_SPACING = 10;
constexpr int GOAL_WAYPOINT = 2;  // after the door and the deck

const CastleGarrison::Squad& TakeNext(const std::vector<CastleGarrison::Squad>& waves, std::size_t& index) {
    const CastleGarrison::Squad& squad = waves[index];
    index = std::min(index + 1, waves.size() - 1);
    return squad;
}

gPathNode* GetRandomGoal() {
    const gMap& map = *IGame::Game()->GetMap();
    const auto count = static_cast<std::size_t>(map.GetNumGoalNodes());
    return map.GetGoalNode(static_cast<int>(CastleGarrison::RandomIndex(count)));
}

Vec2 GetRandomEdgePoint(const gPathEdge& edge) {
    return edge.Node1->Position + (edge.Node2->Position - edge.Node1->Position) * Random::Next();
}

bool IsAboard(const gUnit& unit) {
    return !unit.IsDeadOrDeleted() && unit._bAttached;
}

// The castle's own units, its cannons too, are drawn among the body's children, behind the hull, and kept off
// the depth sort, which would let one trade places with a climber in front of the hull. One rejoins the sort
// as it leaves the body: through the door (BringInFrontOfHull), or knocked off, dead or alive
// (gUnit::DetachFromLimb). One that dies aboard stays behind the hull, unsorted, until it is deleted.
void HideBehindHull(gLimb& body, gUnit& unit) {
    body.AttachUnitToLimb(&unit);
    body.m_Sprite->SetChildIndex(*unit.GetMovie(), 0);
    IGame::GetInstance()->RemoveFromSortList(*unit.GetMovie());
}

// Still on the body, it steps through the door in front of the hull, and is sorted among the others there.
void BringInFrontOfHull(gUnit& unit) {
    Sprite& holder = *unit.GetMovie()->Parent();
    holder.SetChildIndex(*unit.GetMovie(), holder.NumChildren() - 1);
    IGame::GetInstance()->AddToSortList(*unit.GetMovie());
}

}  // namespace

CastleGarrison::CastleGarrison(gGiant& castle, const Plan& plan)
    : m_castle(castle),
      m_body(*castle.GetLimbByName("body")),
      m_riderWaves(plan.RiderWaves),
      m_walkerWaves(plan.WalkerWaves),
      m_spawnEntryEdge(FindEdge(plan.EntryEdge)),
      m_spawnExitEdge(FindEdge(plan.ExitEdge)),
      m_walkerStart(m_body.FindNode(plan.WalkerStart)),
      m_riderEdges(CollectRiderEdges(plan.RiderEdges)),
      m_spawnTimer(plan.FirstDelay),
      m_spawnState(plan.FirstWave) {}

std::vector<gPathEdge*> CastleGarrison::CollectRiderEdges(
    const std::vector<GiantClip::NodePair>& posts) const {
    std::vector<gPathEdge*> edges;
    for (const GiantClip::NodePair& nodes : posts) edges.push_back(FindEdge(nodes));
    return edges;
}

gPathEdge* CastleGarrison::FindEdge(const GiantClip::NodePair& nodes) const {
    return gUtil::FindEdgeContainingNodes(m_body.LimbNodeList, nodes.From, nodes.To);
}

std::size_t CastleGarrison::RandomIndex(std::size_t count) {
    return static_cast<std::size_t>(Random::Next() * (static_cast<double>(count) - 0.01));
}

gUnit& CastleGarrison::CreateUnit(std::string_view type, Vec2 worldPoint, gPathEdge* edge) const {
    gUnit& unit = IGame::Game()->GetUnitMgr()->Spawn(EnemyDesc(type), worldPoint, m_castle.GetParty());
    unit.AttachToPathEdge(edge, worldPoint.x, worldPoint.y);
    HideBehindHull(m_body, unit);
    return unit;
}

void CastleGarrison::UpdateWaves() {
    m_spawnTimer -= Time::fixedDeltaTime;
    if (m_spawnTimer > 0) return;

    if (m_spawnState == SPAWNST_RIDER) {
        SendRiders(TakeNext(m_riderWaves, m_iCurRiderWave));
        m_spawnState = SPAWNST_WALKER;
    } else {
        SendWalkers(TakeNext(m_walkerWaves, m_iCurWalkerWave));
        m_spawnState = SPAWNST_RIDER;
    }
    m_spawnTimer = SPAWN_INTERVAL;
}

// The riders of a wave make for one goal, once they are knocked off.
void CastleGarrison::SendRiders(const Squad& squad) {
    gPathNode* goal = GetRandomGoal();
    for (int i = 0; i < squad.UnitCount; ++i) InitRider(Muster(squad, i), goal);
}

void CastleGarrison::SendWalkers(const Squad& squad) {
    for (int i = 0; i < squad.UnitCount; ++i) {
        gUnit& walker = Muster(squad, i);
        InitWalker(walker);
        if (squad.UnitType.starts_with("Paratrooper")) m_paratroopers.push_back(&walker);
    }
}

gUnit& CastleGarrison::Muster(const Squad& squad, int place) {
    gUnit& unit = CreateUnit(squad.UnitType, GetRandomSpawnPos(place * RANK_SPACING), m_spawnEntryEdge);
    unit._offset = kMath::RandomRange(-GROUND_WIDTH, GROUND_WIDTH);
    unit.SetStateFlags(UNITSTATE_NOATTACK);
    m_riders.push_back(&unit);
    return unit;
}

// It walks from the door to a post on the deck, and rides there.
void CastleGarrison::InitRider(gUnit& rider, gPathNode* goal) const {
    UnitRootState& root = rider.GetRootState();
    auto& riding = root.GetState<UnitRiding>();
    gPathEdge* post = GetRandomRiderEdge();
    riding.SetPosition(GetRandomEdgePoint(*post), post);
    riding.SetWaypoint({goal});
    root.SetChild(&riding);
}

// It climbs out by way of the deck and makes for a goal of its own.
void CastleGarrison::InitWalker(gUnit& walker) const {
    const gPathEdge* deck = GetRandomRiderEdge();
    gPathNode* onDeck = Random::Next() < 0.5 ? deck->Node1 : deck->Node2;
    walker.FollowRoute({m_walkerStart, onDeck, GetRandomGoal()});
}

// Where a unit of a wave stands: this far along the spawn spot's x axis. Every wave lines up the same way.
Vec2 CastleGarrison::GetRandomSpawnPos(double distance) const {
    const Matrix spot = m_castle.GetWorldMatrix(m_body.m_Sprite->Child("spawn_spot"));
    return spot.Origin() + Vec2{spot.a, spot.b}.Normalized() * distance;
}

gPathEdge* CastleGarrison::GetRandomRiderEdge() const {
    return m_riderEdges[RandomIndex(m_riderEdges.size())];
}

void CastleGarrison::UpdateUnits() {
    LetOutThoseAtTheDoor();
    DropParatroopers();
}

// A unit inside neither fights nor is fought until it is out: on the exit edge, knocked off the body, or
// dead.
void CastleGarrison::LetOutThoseAtTheDoor() {
    for (std::size_t i = m_riders.size(); i-- > 0;) {
        gUnit& unit = *m_riders[i];
        const bool bAboard = IsAboard(unit);
        if (bAboard && unit.GetCurEdge() != m_spawnExitEdge) continue;
        if (bAboard) BringInFrontOfHull(unit);
        unit.ClearStateFlags(UNITSTATE_NOATTACK);
        kUtil::RemoveUnordered(m_riders, i);
    }
}

// A paratrooper jumps once it has reached the deck; one that is off the body before then is forgotten.
void CastleGarrison::DropParatroopers() {
    for (std::size_t i = m_paratroopers.size(); i-- > 0;) {
        gUnit& unit = *m_paratroopers[i];
        if (IsAboard(unit)) {
            const auto& follow = unit.GetRootState().GetState<UnitFollowWaypoint>();
            if (follow.GetCurWaypointNodeIndex() != GOAL_WAYPOINT) continue;
            unit.SendMessage(MSG_FALL);
        }
        kUtil::RemoveUnordered(m_paratroopers, i);
    }
}
