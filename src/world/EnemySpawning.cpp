#include "world/EnemySpawning.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "UnitStates/UnitRiding.h"
#include "core/IGame.h"
#include "core/gActorMgr.h"
#include "core/gAttachedActor.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "krenn/kMath.h"
#include "platform/Random.h"
#include "platform/display/Library.h"
#include "units/gUnitMgr.h"
#include "units/gUnitStatsModifier.h"
#include "world/gMap.h"
#include "world/gWaveDesc.h"

namespace {

constexpr double RUSH_SPEED_BONUS = 0.5;
constexpr double MOB_VULNERABILITY_CHANGE = -0.3;

using Kinds = std::vector<std::shared_ptr<const gUnitDesc>>;

// A kind met for the first time is in the bestiary from now on, and its card is owed until it comes into
// view.
Kinds NoteSightings(const gWaveDesc& wave) {
    gGameData& profile = *IGame::Game()->GetGameData();
    Kinds owed;
    for (const gWaveGroup& group : wave.WaveGroups) {
        auto desc = EnemyDesc(group.UnitType);
        if (profile.EnemiesFound.insert(group.UnitType).second) profile.UnitCardsDue.insert(group.UnitType);
        const bool bListed =
            std::ranges::any_of(owed, [&group](const auto& kind) { return kind->Name == group.UnitType; });
        if (profile.UnitCardsDue.contains(group.UnitType) && !bListed) owed.push_back(std::move(desc));
    }
    return owed;
}

// The units waiting off the map behind one entry node. The queue runs back from the entry, against the way
// that the entry's first edge leads in, and every group that enters there joins its end.
class EntryQueue {
public:
    explicit EntryQueue(const gPathNode& entry) : m_entry(&entry) {}

    bool StartsAt(const gPathNode& entry) const { return m_entry == &entry; }
    gPathEdge* Edge() const { return m_entry->GetFirstEdge(); }

    void LeaveRoom(double distance) { m_behind += Direction() * distance; }

    // Where the group's next unit stands. The one after it keeps its distance, and a little more by chance.
    Vec2 Join(const gWaveGroup& group, const gUnitDesc& desc) {
        if (m_behind.IsZero()) {
            // The head of a queue starts its own size away, out of sight.
            const Rect size = Library::Create(desc.Sprite)->LocalBounds();
            m_behind = {Direction().x * size.width, Direction().y * size.height};
        }
        const Vec2 place = m_entry->Position - m_behind;
        m_behind += Direction() * (group.MinUnitDistance + Random::Next() * group.RandomUnitDistance);
        return place;
    }

private:
    Vec2 Direction() const { return Edge()->GetDirection(); }

    const gPathNode* m_entry;
    Vec2 m_behind;  // how far behind the entry the next unit stands
};

EntryQueue& QueueAt(std::vector<EntryQueue>& queues, const gPathNode& entry) {
    const auto found =
        std::ranges::find_if(queues, [&entry](const EntryQueue& queue) { return queue.StartsAt(entry); });
    return found != queues.end() ? *found : queues.emplace_back(entry);
}

// The last of several counts.
std::optional<gRiders> ReadRiders(const gWaveGroup& group) {
    const std::string* text = group.RidersText();
    if (!text) return std::nullopt;
    std::optional<gRiders> riders = gRiders::Read(*text);
    if (!riders) throw std::runtime_error("Incomplete riders: " + *text);
    return riders;
}

// Riders sit still on their seat until they are fought or knocked off; then they make for the goal.
void MountRiders(gUnit& mount, const gRiders& riders, gPathNode* goal) {
    gLimb* limb = mount.AsGiant() ? mount.AsGiant()->GetLimbByName(riders.LimbName) : nullptr;
    gPathEdge* edge =
        limb ? gUtil::FindEdgeContainingNodes(limb->LimbNodeList, riders.NodeName1, riders.NodeName2)
             : nullptr;
    if (!edge) {
        throw std::runtime_error(mount.GetUnitDesc().Name + " has no seat from " + riders.NodeName1 + " to " +
                                 riders.NodeName2);
    }

    Vec2 place = edge->Node1->GetWorldPosition() + Vec2{riders.StartX, 0};
    for (int i = 0; i < riders.UnitCount; ++i, place.x += riders.UnitDistanceX) {
        const std::size_t name = std::min(static_cast<std::size_t>(i), riders.UnitNames.size() - 1);
        gUnit& rider = SpawnEnemy(EnemyDesc(riders.UnitNames[name]), place);
        Vec2 inLane = edge->GetPerpendicularPoint(place, rider._offset);
        if (edge->Type == EDGE_WALK) inLane.y -= rider.GetGroundY();
        rider.AttachToPathEdge(edge, inLane.x, inLane.y);
        limb->AttachUnitToLimb(&rider);

        auto& riding = rider.GetRootState().GetState<UnitRiding>();
        riding.SetPosition(edge->GetClosestLocalPoint(rider.GetPosition().x, rider.GetPosition().y), edge);
        riding.SetWaypoint({goal});
        rider.GetRootState().SetChild(&riding);
    }
}

void InitUnitWaveType(gUnit& unit, WaveKind kind) {
    const auto modify = [&unit](std::initializer_list<UnitStat> stats, double fraction) {
        for (const UnitStat stat : stats)
            unit.AddStatsModifier({gUnitStatsModifier::FOREVER, stat, fraction});
    };
    if (kind == WAVE_RUSH) {
        modify({UnitStat::Speed, UnitStat::ClimbSpeed}, RUSH_SPEED_BONUS);
    } else if (kind == WAVE_MOB) {
        modify({UnitStat::PhysicalVulnerability, UnitStat::PiercingVulnerability,
                UnitStat::MagicVulnerability, UnitStat::SiegeVulnerability},
               MOB_VULNERABILITY_CHANGE);
    }
}

// The unit in the middle of a mob (the earlier of two) yells.
bool YellsForMob(const gWaveGroup& group, int index) {
    return group.WaveType == WAVE_MOB && index == (group.UnitCount - 1) / 2;
}

void AttachYell(const gUnit& unit) {
    const auto yell = Library::Create<vrMovie>("mcMobYells");
    yell->Depth = LARGEST_REAL;
    IGame::GetLayer(LAYER_OBJECT).AddChild(yell);
    IGame::GetInstance()->AddToSortList(*yell);
    const double above = unit.GetMovie()->Height() / 2 + 2 * GROUND_WIDTH;
    IGame::Game()->GetActorMgr()->Spawn<gAttachedActor>().InitAttachedActor(yell, *unit.GetMovie(), 0,
                                                                            -above);
}

std::vector<gPathNode*> RouteOf(const gWaveGroup& group) {
    std::vector<gPathNode*> route = IGame::Game()->GetMap()->NamesToNodes(group.WaypointNames);
    if (std::ranges::count(route, nullptr) > 0) {
        throw std::runtime_error("The path of " + group.UnitType + " has a node that the map lacks");
    }
    return route;
}

void SpawnGroup(const gWaveGroup& group, EntryQueue& queue) {
    const auto desc = EnemyDesc(group.UnitType);
    const std::vector<gPathNode*> route = RouteOf(group);
    const std::optional<gRiders> riders = ReadRiders(group);

    queue.LeaveRoom(group.StartingOffset);
    for (int i = 0; i < group.UnitCount; ++i) {
        const Vec2 place = queue.Join(group, *desc);
        gUnit& unit = SpawnEnemy(desc, place);
        gDataBank::InitializeAbilityClasses(&unit, desc->Abilities);
        InitUnitWaveType(unit, group.WaveType);
        if (YellsForMob(group, i)) AttachYell(unit);
        // The group is heard as its first unit arrives.
        if (i == 0) unit.SetStateFlags(UNITSTATE_ENTRANCESOUND);
        unit.StandOn(queue.Edge(), place);
        unit.FollowRoute(route);
        if (riders) MountRiders(unit, *riders, route.back());
    }
}

// A wave has one banner: the final wave's, or else that of its first group that is a mob or charges.
void AnnounceWave(const gWaveDesc& wave, bool bFinalWave) {
    if (bFinalWave) {
        gUtil::PlayMovieOnce("mcFinalWave", LAYER_GUI);
        SoundMgr::GetInstance().PlayOnce("final_wave");
        return;
    }
    const auto special = std::ranges::find_if(
        wave.WaveGroups, [](const gWaveGroup& group) { return group.WaveType != WAVE_NORMAL; });
    if (special == wave.WaveGroups.end()) return;

    const bool bMob = special->WaveType == WAVE_MOB;
    gUtil::PlayMovieOnce(bMob ? "mcEnemyMobs" : "mcEnemiesCharging", LAYER_GUI);
    SoundMgr::GetInstance().PlayOnce("enemy_wave");
    gUtil::OpenTutorial(bMob ? "sprMobTut" : "sprRushTut");
}

bool HasGiant(const gWaveDesc& wave) {
    return std::ranges::any_of(wave.WaveGroups, [](const gWaveGroup& group) {
        return group.UnitCount > 0 && EnemyDesc(group.UnitType)->IsGiant();
    });
}

}  // namespace

std::shared_ptr<const gUnitDesc> EnemyDesc(std::string_view name) {
    auto desc = gDataBank::GetInstance().GetUnitDesc(std::string(name), 0);
    if (!desc) throw std::runtime_error("There is no unit named \"" + std::string(name) + '"');
    return desc;
}

gUnit& SpawnEnemy(std::shared_ptr<const gUnitDesc> desc, Vec2 position) {
    gUnit& unit = IGame::Game()->GetUnitMgr()->Spawn(std::move(desc), position, PARTY_ENEMY);
    if (!unit.AsGiant()) unit._offset = kMath::RandomRange(-GROUND_WIDTH, GROUND_WIDTH);
    return unit;
}

gPathNode& EntryNodeOf(const gWaveGroup& group) {
    const gMap& map = *IGame::Game()->GetMap();
    gPathNode* entry =
        group.WaypointNames.empty() ? nullptr : map.FindNodeByName(group.WaypointNames.front());
    if (!entry || entry->Edges.empty()) {
        throw std::runtime_error("The path of " + group.UnitType + " does not start on the map");
    }
    return *entry;
}

std::vector<std::shared_ptr<const gUnitDesc>> CreateWave(const gWaveDesc& wave, bool bFinalWave) {
    Kinds owed = NoteSightings(wave);

    std::vector<EntryQueue> queues;  // every wave starts new ones
    for (const gWaveGroup& group : wave.WaveGroups) SpawnGroup(group, QueueAt(queues, EntryNodeOf(group)));

    AnnounceWave(wave, bFinalWave);
    if (HasGiant(wave)) SoundMgr::GetInstance().PlayOnce("horn");
    return owed;
}
