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

CastleGarrison::Wave Other(CastleGarrison::Wave wave) {
    using enum CastleGarrison::Wave;
    return wave == Riders ? Walkers : Riders;
}

// The castle's own units are drawn among the body's children and kept off the depth sort, which would let one
// trade places with a climber in front of the hull. Those who come out, through the door or off the deck,
// are sorted again; the cannons never come out.
void HideBehindHull(gLimb& body, gUnit& unit) {
    body.AttachUnitToLimb(&unit);
    body._Sprite->SetChildIndex(*unit.GetMovie(), 0);
    IGame::GetInstance()->RemoveFromSortList(*unit.GetMovie());
}

void ReturnToDepthSort(gUnit& unit) {
    if (!unit.IsDeadOrDeleted()) IGame::GetInstance()->AddToSortList(*unit.GetMovie());
}

// Still on the body, it steps through the door in front of the hull.
void BringInFrontOfHull(gUnit& unit) {
    Sprite& holder = *unit.GetMovie()->Parent();
    holder.SetChildIndex(*unit.GetMovie(), holder.NumChildren() - 1);
}

}  // namespace

CastleGarrison::CastleGarrison(gGiant& castle, const Plan& plan)
    : m_castle(castle),
      m_body(*castle.GetLimbByName("body")),
      m_plan(plan),
      m_entryEdge(FindEdge(plan.EntryEdge)),
      m_exitEdge(FindEdge(plan.ExitEdge)),
      m_spawnTimer(plan.FirstDelay),
      m_nextWave(plan.FirstWave) {
    for (const GiantClip::NodePair& nodes : plan.RiderEdges) m_riderEdges.push_back(FindEdge(nodes));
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

    if (m_nextWave == Wave::Riders) {
        SendRiders(TakeNext(m_plan.RiderWaves, m_iCurRiderWave));
    } else {
        SendWalkers(TakeNext(m_plan.WalkerWaves, m_iCurWalkerWave));
    }
    m_spawnTimer = SPAWN_INTERVAL;
    m_nextWave = Other(m_nextWave);
}

void CastleGarrison::SendRiders(const Squad& squad) {
    gPathNode* goal = GetRandomGoal();
    for (int i = 0; i < squad.UnitCount; ++i) {
        UnitRootState& root = Muster(squad, i).GetRootState();
        auto& riding = root.GetState<UnitRiding>();
        gPathEdge* post = GetRandomRiderEdge();
        riding.SetPosition(GetRandomEdgePoint(*post), post);
        riding.SetWaypoint({goal});
        root.SetChild(&riding);
    }
}

void CastleGarrison::SendWalkers(const Squad& squad) {
    for (int i = 0; i < squad.UnitCount; ++i) {
        gUnit& walker = Muster(squad, i);
        const gPathEdge* deck = GetRandomRiderEdge();
        gPathNode* onDeck = Random::Next() < 0.5 ? deck->Node1 : deck->Node2;
        walker.FollowRoute({m_body.FindNode(m_plan.WalkerStart), onDeck, GetRandomGoal()});
        if (squad.UnitType.starts_with("Paratrooper")) m_paratroopers.push_back(&walker);
    }
}

gUnit& CastleGarrison::Muster(const Squad& squad, int place) {
    gUnit& unit = CreateUnit(squad.UnitType, GetSpawnPos(place * RANK_SPACING), m_entryEdge);
    unit._offset = kMath::RandomRange(-GROUND_WIDTH, GROUND_WIDTH);
    unit.SetStateFlags(UNITSTATE_NOATTACK);
    m_inside.push_back(&unit);
    return unit;
}

Vec2 CastleGarrison::GetSpawnPos(double distance) const {
    const Matrix spot = m_castle.GetWorldMatrix(m_body._Sprite->Child("spawn_spot"));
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
    for (std::size_t i = m_inside.size(); i-- > 0;) {
        gUnit& unit = *m_inside[i];
        const bool bAboard = IsAboard(unit);
        if (bAboard && unit.GetCurEdge() != m_exitEdge) continue;
        if (bAboard) BringInFrontOfHull(unit);
        ReturnToDepthSort(unit);
        unit.ClearStateFlags(UNITSTATE_NOATTACK);
        kUtil::RemoveUnordered(m_inside, i);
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
