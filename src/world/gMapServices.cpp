// What a loaded map does for the battle: the last of its set-up, and searches over its graph.

#include <stdexcept>
#include <utility>

#include "UnitStates/UnitGuardTower.h"
#include "core/IGame.h"
#include "core/gActorMgr.h"
#include "core/gGame.h"
#include "core/gUtil.h"
#include "krenn/kMath.h"
#include "platform/Random.h"
#include "towers/gTowerSpot.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/EnemySpawning.h"
#include "world/PathWalk.h"
#include "world/gMap.h"
#include "world/gPathMgr.h"

namespace {

constexpr double GUARD_SPACING = 30;
constexpr double GUARD_SCATTER = 5;
constexpr double GUARDIAN_TUTORIAL_DELAY_MS = 2000;

// Keeps guardians off climbing and helper edges, and off walkable ones whose room is ROOM_INSIDE
// or lower.
bool GuardianEdgeFilter(const gPathEdge& edge) {
    return edge.Type == EDGE_WALK && edge.Room > ROOM_INSIDE;
}

// Compares squared distances, since only their order matters. On a tie the spot met first stays.
gTowerSpot& FindClosestTowerSpot(Vec2 position) {
    gTowerSpot* closest = nullptr;
    IGame::Game()->GetActorMgr()->EnumerateActors([&](gActor& actor) {
        auto* spot = dynamic_cast<gTowerSpot*>(&actor);
        if (spot && (!closest || position.SqDistance(spot->GetPosition()) <
                                     position.SqDistance(closest->GetPosition()))) {
            closest = spot;
        }
        return true;
    });
    if (!closest) throw std::runtime_error("The map has a guardian post but no tower spot");
    return *closest;
}

// The unit is spawned at `position` but then stood on `post`, the nearest point of the nearest
// edge that the filter accepts. Without such an edge it throws before anything is spawned.
UnitGuardTower& CreateGuardian(std::string_view name, Vec2 position, gTowerSpot& spot) {
    gPathEdge* edge =
        IGame::Game()->GetPathMgr()->FindClosestEdge(position.x, position.y, GuardianEdgeFilter);
    if (!edge) throw std::runtime_error("The map has a guardian post but no open ground");
    const Vec2 post = edge->GetClosestPoint(position.x, position.y);

    gUnit& guard = SpawnEnemy(EnemyDesc(name), position);
    guard.GetMovie()->scaleX = Random::Next() < 0.5 ? -1 : 1;
    guard.StandOn(edge, post);

    // The state gets its spot, edge and post before SetChild() puts it under the root, so it is
    // never the child without them.
    auto& state = guard.GetRootState().GetState<UnitGuardTower>();
    state.SetTowerSpot(&spot, edge, post);
    guard.GetRootState().SetChild(&state);
    return state;
}

void ManGuardianPost(Vec2 position, const std::vector<std::string_view>& names) {
    gTowerSpot& spot = FindClosestTowerSpot(position);
    spot.Enable(false);

    std::vector<UnitGuardTower*> gang;
    // Centres the row on the post. Three names at x = 100 start at 100 - 2 * 30 / 2 = 70 and stand
    // at 70, 100 and 130, each then shifted by up to 5 either way.
    double x = position.x - static_cast<double>(names.size() - 1) * GUARD_SPACING / 2;
    for (const std::string_view name : names) {
        const Vec2 place{x + kMath::RandomRange(-GUARD_SCATTER, GUARD_SCATTER), position.y};
        gang.push_back(&CreateGuardian(name, place, spot));
        x += GUARD_SPACING;
    }
    // A second pass, because a guard can only be told of its fellows once all of them have been
    // created.
    for (UnitGuardTower* guard : gang) {
        for (const UnitGuardTower* fellow : gang) {
            if (fellow != guard) guard->AddGang(&fellow->Unit());
        }
    }
}

}  // namespace

void gMap::LateInitialize() {
    gGame& game = *IGame::Game();
    // The exchange leaves the member empty before the first unit is handed over. RegisterUnit()
    // must come before AddUnit(), because the move gives the pointer away.
    for (auto& unit : std::exchange(m_envUnits, {})) {
        game.GetUnitMgr()->RegisterUnit(*unit);
        game.GetUnitMgr()->AddUnit(std::move(unit));
    }
    // The names are cut from the text held in m_guardians, so the posts are cleared only at the
    // end, after the check for the tutorial as well.
    for (const GuardianPost& post : m_guardians) ManGuardianPost(post.Position, Split(post.Units, ','));
    for (auto& actor : std::exchange(m_actors, {})) game.GetActorMgr()->AddActor(std::move(actor));

    if (!m_guardians.empty()) {
        Clock::After(GUARDIAN_TUTORIAL_DELAY_MS, m_lifetime,
                     [] { gUtil::OpenTutorial("sprTowerGuardianTut"); });
    }
    m_guardians.clear();
}

gPathNode* gMap::FindNodeByName(std::string_view name) const {
    gPathNode* found = nullptr;
    EnumerateNodes([&](gPathNode& node) {
        // Returning false does not end the walk on other branches, so the test of `found` is what
        // keeps the first match.
        if (!found && node.Name == name) found = &node;
        return !found;
    });
    return found;
}

std::vector<gPathNode*> gMap::NamesToNodes(const std::vector<std::string>& names) const {
    std::vector<gPathNode*> nodes;
    // A name that is not found leaves a null in its place, so the result lines up with `names`
    // index by index.
    for (const std::string& name : names) nodes.push_back(FindNodeByName(name));
    return nodes;
}

gPathNode* gMap::FindClosestGoalToNode(gPathNode* node) const {
    // A lone goal is returned at once, with no search for a route.
    if (m_goalNodes.size() == 1) return m_goalNodes.front();

    gPathNode* closest = nullptr;
    double bestScore = LARGEST_REAL;
    for (gPathNode* goal : m_goalNodes) {
        const Route route = IGame::Game()->GetPathMgr()->FindPathToNode(goal, node, EDGEMASK_ALL);
        // Adding up the running totals favours a way with few turns over a slightly shorter one with many.
        double score = 0;
        // Totals of 50 and 100 score 150, while 30, 60 and 90 score 180, so the first route wins
        // although it is 10 longer.
        for (const gPathfindingNode& step : route) score += step.Distance;
        // An empty route has a score of 0 and would beat every real one, so it has to be ruled out
        // here.
        if (!route.empty() && score < bestScore) {
            closest = goal;
            bestScore = score;
        }
    }
    return closest;
}

void gMap::EnumerateNodes(const std::function<bool(gPathNode&)>& visit) const {
    WalkForwardNodes(m_entryNodes, visit);
}

void gMap::EnumerateEdges(const std::function<bool(gPathEdge&)>& visit) const {
    WalkForwardEdges(m_entryNodes, visit);
}
