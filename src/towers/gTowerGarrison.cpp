// The units that a tower keeps: where they stand, how they come back, and how far they reach.

#include <algorithm>

#include "UnitStates/UnitStandGuard.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "krenn/kMath.h"
#include "towers/Overlays.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"
#include "units/gUnitMgr.h"
#include "world/gPathNode.h"

namespace {

constexpr double RANGED_SPACING = 15;
constexpr double JITTER = 3;

// Looks a few nodes ahead and back from the foot of a tower for the open walk edge that passes closest under
// a point. The way up into the tower itself is no ground.
class GroundSearch {
public:
    GroundSearch(Vec2 point, const gPathNode& towerBase) : m_point(point), m_towerBase(towerBase) {}

    gPathEdge* From(const gPathNode& start) {
        for (const bool bForwards : {true, false}) {
            // The count is shared by all branches of one direction, so it starts again for the
            // other.
            m_visits = 0;
            Visit(start, bForwards);
        }
        return m_best;
    }

private:
    static constexpr int MAX_VISITS = 3;

    void Visit(const gPathNode& node, bool bForwards) {
        ++m_visits;
        for (gPathEdge* edge : node.Edges) {
            // Forwards means leaving a node that is the edge's Node1. Skipping edges that touch
            // the tower's base keeps the search off the tower's own path.
            if (edge->ContainsNode(&m_towerBase) || (edge->Node1 == &node) != bForwards) continue;
            Consider(*edge);
            // The start is the first of three nodes. The third one's edges are still considered
            // but not followed, so the search ends even where roads form a loop.
            if (m_visits < MAX_VISITS) Visit(*edge->GetOtherNode(&node), bForwards);
        }
    }

    void Consider(gPathEdge& edge) {
        const auto [left, right] = std::minmax(edge.Node1->Position.x, edge.Node2->Position.x);
        if (edge.Type != EDGE_WALK || edge.Room <= ROOM_INSIDE || m_point.x < left || m_point.x > right)
            return;

        // Positive when the edge lies below the point, as y grows downwards.
        const double drop = edge.GetYAt(m_point.x) - m_point.y;
        if (m_bestDrop < 0 ? drop > m_bestDrop : std::abs(drop) < m_bestDrop) {
            m_best = &edge;
            m_bestDrop = drop;
        }
    }

    Vec2 m_point;
    const gPathNode& m_towerBase;
    gPathEdge* m_best = nullptr;
    // Below any real drop, so the first edge that fits is taken.
    double m_bestDrop = -LARGEST_REAL;
    int m_visits = 0;
};

}  // namespace

void gTower::CreateLevelUnits() {
    const int count = m_towerDesc->NumUnits.at(static_cast<std::size_t>(m_curLevel));
    // Centres the lanes on 0: three units get a base of -15 and so stand at -15, 0 and 15 before
    // the jitter.
    const double laneBase = (count - 1) * -RANGED_SPACING / 2;
    for (int i = 0; i < count; ++i) {
        double x = m_movie->x;
        // Three units stand at -19, 0 and 19 from the middle. A lone unit stays in the middle,
        // which also avoids dividing by zero.
        if (count > 1) x += i * TOWER_WIDTH / (count - 1) - TOWER_WIDTH / 2;
        if (m_curLevel == 0) x += kMath::RandomRange(-JITTER, JITTER);
        CreateUnit(x, m_movie->y, m_curLevel, i, laneBase);
    }
}

// Places a unit of the tower's current level and sets it on guard. A story has two chain nodes, so
// floor 2 has its foot at node 4 and its top at node 5, and its path segment must exist already.
// Melee units go to the ground or a story's foot, the others to a story's top.
gUnit* gTower::CreateUnit(double x, double y, int floor, int index, double laneBase) {
    gUnit& unit = IGame::Game()->GetUnitMgr()->Spawn(GetGarrisonDesc(), {x, y}, PARTY_PLAYER, this);
    unit._towerFloor = floor;

    EdgePoint post;
    if (unit.IsMelee()) {
        unit._offset = kMath::RandomRange(-GROUND_WIDTH, GROUND_WIDTH);
        if (floor == 0) {
            gPathEdge* ground = FindGroundEdge({x, m_movie->y});
            post = {ground->GetClosestPoint(x, y), ground};
        } else {
            const gPathNode* foot = GetChainNode(2 * floor);
            post = {foot->Position, foot->GetFirstForwardLink(gPathNode::EdgeFilter_NoLimb)};
        }
    } else {
        unit.GetMovie()->Depth = m_movie->Depth + 0.1;
        unit._offset = laneBase + index * RANGED_SPACING + kMath::RandomRange(-JITTER, JITTER);
        const gPathNode* top = GetChainNode(2 * floor + 1);
        // The top of the newest story ends the chain, so the edge is taken from behind it.
        post = {top->Position, top->GetFirstBackwardLink(gPathNode::EdgeFilter_NoLimb)};
    }
    unit.StandOn(post.Edge, post.Point);

    auto& guard = unit.GetRootState().GetState<UnitStandGuard>();
    // The post is the same node for all units of an upper story. Guarding the x that was asked for
    // is what spreads them.
    guard.SetPosition({x, post.Point.y}, post.Edge);
    unit.GetRootState().SetChild(&guard);
    return m_units.emplace_back(&unit);
}

// Where no road passes under the point, as at the end of a ledge, any edge at the tower's foot will do.
gPathEdge* gTower::FindGroundEdge(Vec2 point) const {
    gPathEdge* edge = GroundSearch(point, *GetChainNode(0)).From(*GetMapNode());
    return edge ? edge : GetMapNode()->GetFirstEdge();
}

void gTower::RemoveUnit(gUnit* unit) {
    std::erase(m_units, unit);
    unit->_tower = nullptr;
    // Remembers the floor, so that RespawnUnits refills the story that lost the unit.
    m_spawnUnits.push_back(unit->_towerFloor);
}

void gTower::RespawnUnits() {
    // The clock stands still while the tower is building or upgrading and while no floor waits.
    if (m_state != STATE_READY || m_spawnUnits.empty() || !m_towerDesc->RespawnDelay) return;

    m_spawnCounter += Time::fixedDeltaTime;
    if (m_spawnCounter < *m_towerDesc->RespawnDelay) return;
    // Subtracting instead of resetting carries the surplus over. With a delay of 10, three units
    // lost together return after about 10, 20 and 30 seconds.
    m_spawnCounter -= *m_towerDesc->RespawnDelay;

    const int floor = m_spawnUnits.front();
    m_spawnUnits.pop_front();
    const bool bShared = m_towerDesc->NumUnits.at(static_cast<std::size_t>(floor)) > 1;
    const double x = m_movie->x + (bShared ? kMath::RandomRange(-TOWER_WIDTH / 2, TOWER_WIDTH / 2) : 0);
    // Index and lane base 0 leave a ranged unit with only the jitter as its offset.
    CreateUnit(x, m_movie->y, floor, 0, 0);
}

Vec2 gTower::GetFloorCenter(int floor) const {
    return {m_movie->x, m_movie->y - floor * m_storyHeight};
}

bool gTower::IsInAttackRange(int floor, gUnit* target) const {
    // A giant counts only if it is the one that FindClosestGiant picks for this floor, and a limb
    // stands for its owner. For other units, a distance of exactly AttackRadius is still in range.
    if (const gGiant* giant = target->AsGiant()) return FindClosestGiant(floor) == giant;
    if (const gLimb* limb = target->GetLimb()) return FindClosestGiant(floor) == limb->m_Owner;
    return GetFloorCenter(floor).SqDistance(target->GetWorldPos()) <=
           kMath::Squared(m_towerDesc->AttackRadius);
}

void gTower::ShowAttackArea() {
    if (IsDestroyed()) return;
    const int stories = std::min(m_curLevel + 1, MAX_TOWER_STORY);
    // Goes on after the circles already shown, so a repeated call adds just those of new stories.
    // Before the first story stands there are none to add.
    for (int floor = static_cast<int>(m_attackAreaSpr.size()); floor < stories; ++floor) {
        m_attackAreaSpr.push_back(
            Overlays::ShowRangeCircle(GetFloorCenter(floor), m_towerDesc->AttackRadius));
    }
}

void gTower::HideAttackArea() {
    for (const auto& circle : m_attackAreaSpr) Overlays::Hide(*circle);
    // Emptied so that the next ShowAttackArea starts from the ground floor again.
    m_attackAreaSpr.clear();
}
