/*
 * Estimates what share of each enemy group's hit points the towers will take before the road ends.
 * Update rebuilds the threats from the field and the coming waves, then adds the harm of shooting
 * towers and after it that of swordsmen, whose worth depends on the shots. HarmBy reads the same
 * list for whatever spot, type and level it is given, so a tower need not stand to be rated. Roads
 * outlive the updates, because the threats only point to them.
 */
#include "dev/players/Forecast.h"

#include <algorithm>
#include <numeric>

#include "UnitStates/UnitFollowWaypoint.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "dev/players/Sight.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"
#include "towers/gTowerSpot.h"
#include "units/gUnit.h"
#include "world/EnemySpawning.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"

using Sight::Game;
using Sight::IsGiant;

namespace {

constexpr double RUSH_SPEED = 1.5;
// Effect divides by this, so a mob takes 0.7 of the usual damage.
constexpr double MOB_TOUGHNESS = 1 / 0.7;
constexpr double NEXT_WAVE_SECONDS = 10;
constexpr double HORIZON_SECONDS = 400;

// What a blow is worth beside an arrow of the same damage: a cannon hits a crowd, and nothing but a mage
// stops a ghost.
constexpr double SWORD_WORTH = 1.2;
constexpr double SWORD_WORTH_ON_GIANT = 0.8;
constexpr double CANNON_WORTH = 2.6;
constexpr double GHOST_WORTH = 3.2;
// Swordsmen keep the enemy under the other towers' fire for longer: by this share, and more with each level.
constexpr double MINION_HOLD_UP = 0.03;
constexpr double GIANT_HOLD_UP = 0.03;
constexpr double HOLD_UP_GROWTH = 0.25;
// The share of a giant's escort that draws fire from it.
constexpr double ESCORT_DISTRACTION = 0.5;

// The factor on a soldier's damage against this threat. A cannon against a mob on foot with a
// vulnerability of 1 gives 0.7 * 2.6 = 1.82. Against a giant the bonuses for crowds and ghosts do
// not apply, as it returns early.
double Effect(const gUnitDesc& attacker, const Threat& threat) {
    const AttackKind type = attacker.AttackType;
    const double vulnerability = threat.Desc->GetVulnerabilityAgainst(type) / threat.Toughness;
    if (IsGiant(*threat.Desc)) {
        if (type != ATTACK_MELEE) return vulnerability;
        return threat.Desc->TravelMode == TRAVEL_FLY ? 0 : vulnerability * SWORD_WORTH_ON_GIANT;
    }
    if (type == ATTACK_ARCHER) return vulnerability;
    if (type == ATTACK_MAGIC)
        return vulnerability * (threat.Desc->IsOnlyVulnerableAgainst(type) ? GHOST_WORTH : 1);
    // Arrows and magic have returned by now, so this bars only swords and cannons from flyers.
    if (threat.Desc->TravelMode == TRAVEL_FLY) return 0;
    return vulnerability * (type == ATTACK_MELEE ? SWORD_WORTH : CANNON_WORTH);
}

// The factor on the harm by shots that swordsmen add. At level 2 it is 0.03 * (1 + 0.25 * 2) =
// 0.045.
double HoldUp(const Threat& threat, int swordsmanLevel) {
    if (threat.Desc->TravelMode == TRAVEL_FLY) return 0;
    return (IsGiant(*threat.Desc) ? GIANT_HOLD_UP : MINION_HOLD_UP) * (1 + HOLD_UP_GROWTH * swordsmanLevel);
}

// The hit points of one wave that pass a tower, over which its fire is spread.
struct Load {
    double Minions = 0;
    double Giants = 0;

    // With 1000 points of giants and 400 of minions, fire at a giant is spread over 1200, but fire
    // at a minion over 400: giants draw none of it away.
    double SharedWith(const Threat& threat) const {
        return IsGiant(*threat.Desc) ? Giants + Minions * ESCORT_DISTRACTION : Minions;
    }
};

}  // namespace

Vec2 Threat::PositionAfter(double seconds) const {
    return Way->GetMarks()[Way->MarkAfter(Mark, *Desc, seconds)].Position;
}

double Threat::SecondsToCastle() const {
    // Each mark ahead stands for 10 pixels, so 30 marks at 60 pixels a second make 5 seconds. The
    // time before a coming wave sets out is not included.
    return static_cast<double>(Way->GetMarks().size() - Mark) * Road::SPACING / Speed;
}

void Forecast::Update() {
    m_threats.clear();
    AddInvaders();
    AddComingWaves();
    AddHarm(/*bMelee=*/false);
    // This copy must be taken between the two passes. Later, it would hold sword harm too, and the
    // swordsmen would multiply one another's work.
    for (Threat& threat : m_threats) threat.HarmByShots = threat.Harm;
    AddHarm(/*bMelee=*/true);
}

void Forecast::AddHarm(bool bMelee) {
    for (const gTowerSpot* spot : Sight::TowerSpots()) {
        const gTower* tower = spot->GetTower();
        if (!tower || (tower->GetTowerDesc()->Name == TOWER_SWORDSMAN) != bMelee) continue;
        // A tower that is not ready is rated one level higher, so the forecast counts the level to
        // come and not the present one.
        const int level = tower->GetLevel() + (tower->GetState() == gTower::STATE_READY ? 0 : 1);
        // HarmBy reads HarmByShots but never Harm, so the order of the towers within a pass makes
        // no difference.
        const auto harms = HarmBy(*spot, tower->GetTowerDesc()->Name, level);
        for (std::size_t i = 0; i < m_threats.size(); ++i) m_threats[i].Harm += harms[i];
    }
}

const Road& Forecast::RoadAlong(const std::vector<gPathNode*>& waypoints) {
    // The road is built only for a new list of waypoints. A std::map keeps its elements in place
    // as it grows, so pointers to the roads stay good.
    return m_roads.try_emplace(waypoints, waypoints).first->second;
}

const Road& Forecast::RoadOf(const gWaveGroup& group) {
    // A new group starts with a null pointer here, and its waypoint names are looked up just once.
    const Road*& road = m_roadsOfGroups[&group];
    if (!road) road = &RoadAlong(Game().GetMap()->NamesToNodes(group.WaypointNames));
    return *road;
}

void Forecast::AddInvaders() {
    for (const gUnit* unit : Sight::Invaders()) {
        const auto* march = dynamic_cast<const UnitFollowWaypoint*>(unit->GetRootState().GetChild());
        const gUnitDesc& stats = unit->GetCurUnitDesc();
        // The speed is a divisor later on, so a unit that stands still must not become a threat.
        if (!march || unit->IsClimbingGiant() || stats.Speed <= 0) continue;
        const Road& road = RoadAlong(march->GetWaypoint());
        // FindMark needs at least one mark to return a valid index.
        if (road.GetMarks().empty()) continue;
        // The wave stays 0 for these, so everyone on the field shares the towers' fire.
        m_threats.push_back({.Desc = &unit->GetUnitDesc(),
                             .Way = &road,
                             .Mark = road.FindMark(unit->GetFeet(), march->GetCurWaypointNodeIndex()),
                             .HP = static_cast<double>(stats.HP),
                             .Speed = stats.Speed * FPS,
                             .Unit = unit});
    }
}

void Forecast::AddComingWaves() {
    const std::vector<gWaveDesc>& waves = Game().GetLevelDesc()->WaveDescs;
    const int next = Game().GetEnemyMgr()->GetCurWaveNum();
    double seconds = NEXT_WAVE_SECONDS;
    for (int index = next; index < std::ssize(waves) && seconds < HORIZON_SECONDS; ++index) {
        const gWaveDesc& wave = waves[static_cast<std::size_t>(index)];
        // The next wave is taken to be 10 seconds away whatever its own delay. If the two after it
        // have delays of 30 and 40, they come at 40 and 80 seconds.
        if (index > next) seconds += wave.Delay;
        for (const gWaveGroup& group : wave.WaveGroups) {
            const gUnitDesc* desc = EnemyDesc(group.UnitType).get();
            if (group.UnitCount == 0) continue;
            // Waves count from 1 here, since 0 means the field; FindAmbush picks out the next wave
            // by that 1. No Unit is set, which is how others tell these from enemies in sight.
            m_threats.push_back({.Desc = desc,
                                 .Way = &RoadOf(group),
                                 .Count = group.UnitCount,
                                 .HP = static_cast<double>(desc->HP * group.UnitCount),
                                 .Speed = desc->Speed * FPS * (group.WaveType == WAVE_RUSH ? RUSH_SPEED : 1),
                                 .Toughness = group.WaveType == WAVE_MOB ? MOB_TOUGHNESS : 1,
                                 .Wave = index - next + 1,
                                 .SecondsAway = seconds});
        }
    }
}

// The result runs parallel to the threats, index by index. It takes two passes, because the load
// of a wave must be complete before the fire can be shared out.
std::vector<double> Forecast::HarmBy(const gTowerSpot& spot, const std::string& type, int level) const {
    const gTowerDesc& tower = *Sight::Profile().GetTowerDesc(type);
    const gUnitDesc& soldier = *Sight::Profile().GetUnitDesc(type, level);

    // The pixels that each threat walks under fire, once for every soldier who reaches them.
    std::vector<double> exposures;
    std::map<int, Load> loads;
    for (const Threat& threat : m_threats) {
        const auto& cover =
            threat.Way->GetCover(spot.GetPosition(), tower, IsGiant(*threat.Desc))[threat.Mark];
        // Level 0 has one story, and each level adds one up to the limit. If two stories reach 200
        // and 240 pixels with 1 and 2 soldiers, the exposure is 200 + 480 = 680.
        const int stories = std::min(level + 1, MAX_TOWER_STORY);
        exposures.push_back(
            std::inner_product(cover.begin(), cover.begin() + stories, tower.NumUnits.begin(), 0.0));
        // Those who are out of reach or immune draw no fire from the others.
        if (exposures.back() == 0 || Effect(soldier, threat) == 0) continue;
        Load& load = loads[threat.Wave];
        (IsGiant(*threat.Desc) ? load.Giants : load.Minions) += threat.HP;
    }

    std::vector<double> harms(m_threats.size());
    for (std::size_t i = 0; i < harms.size(); ++i) {
        if (exposures[i] == 0) continue;
        const Threat& threat = m_threats[i];
        // Exposure over speed is the time under fire: 20 damage a second over 300 pixels at 60
        // pixels a second makes 100.
        const double damage =
            Sight::DamagePerSecond(soldier) * Effect(soldier, threat) * exposures[i] / threat.Speed;
        // Damage of 100 on a load of 400 is a harm of 0.25. An immune threat is missing from the
        // load, which can then be 0, so its own hit points serve as the divisor.
        harms[i] = damage / std::max(loads[threat.Wave].SharedWith(threat), threat.HP);
        // Only a threat that passes within the swordsmen's reach gets this far, so they add
        // nothing to shots elsewhere on the map.
        if (soldier.AttackType == ATTACK_MELEE) harms[i] += threat.HarmByShots * HoldUp(threat, level);
    }
    return harms;
}
