/*
 * Chooses the hero's orders. Act rates the enemies on the field by their danger to the castle and
 * by how soon the hero can meet them, then settles on the worst of them, a guard, or an ambush for
 * the next wave. Attack and MoveTo hold back an order that the hero is already carrying out, which
 * they judge by the target and post remembered from earlier turns. Those memories belong to one
 * hero and are dropped when another takes its place.
 */
#include "dev/players/HeroCommander.h"

#include <algorithm>
#include <cmath>

#include "UnitStates/UnitKillUnit.h"
#include "core/gGame.h"
#include "dev/players/Controls.h"
#include "dev/players/Forecast.h"
#include "dev/players/Sight.h"
#include "units/gUnit.h"
#include "world/gMap.h"
#include "world/gPathNode.h"

using Sight::Game;
using Sight::IsGiant;

namespace {

constexpr double DETOUR = 1.1;        // a way on foot, against the straight line
constexpr double CLIMB_DETOUR = 1.5;  // the extra for each pixel of height
// The hero must reach a meeting place at least this long before the enemy.
constexpr double LEEWAY_SECONDS = 1.5;
constexpr double SAME_POST_DISTANCE = 70;
constexpr double CHARGE_DISTANCE = 130;

constexpr double HERO_STEEPNESS = 1.7;  // how fast a threat loses interest with the harm that awaits it
constexpr double CROWD_DISTANCE = 120;
constexpr double GIANT_URGENCY = 0.7;
// A meeting this far off halves the rating of a threat.
constexpr double TRAVEL_PATIENCE_SECONDS = 9;
constexpr double LOYALTY = 1.5;  // to the present target
// Below this rating, guards come before the enemies on the road.
constexpr double PRESSING_URGENCY = 0.5;
constexpr double GUARD_CAUTION = 0.85;
constexpr double FIT_SHARE = 0.6;
// How far along its road the hero waits for a wave.
constexpr double AMBUSH_SHARE = 0.5;
constexpr double GIANT_AMBUSH_SHARE = 0.2;

// Height is charged twice, in the length and as an extra. A way of 300 across and 400 up counts as
// 500 * 1.1 + 400 * 1.5 = 1150 pixels, or 11.5 seconds at 100 pixels a second.
double SecondsToWalk(const gUnit& hero, Vec2 place) {
    const Vec2 way = place - hero.GetFeet();
    return (way.Length() * DETOUR + std::abs(way.y) * CLIMB_DETOUR) / (hero.GetCurUnitDesc().Speed * FPS);
}

// Only a flying minion is beyond a melee hero; giants pass, flying or not.
bool CanFight(const gUnit& hero, const Threat& threat) {
    return IsGiant(*threat.Desc) || threat.Desc->TravelMode != TRAVEL_FLY || !hero.IsMelee();
}

// Five enemies with a castle damage of 1 and a harm of 0.5 give 5 * exp(-0.85), about 2.1. The
// curve never reaches 0, so even a threat that the towers should stop keeps a little weight.
double Danger(const Threat& threat) {
    const double weight = IsGiant(*threat.Desc) ? GIANT_URGENCY : 1;
    return weight * threat.Count * threat.Desc->CastleDamage * std::exp(-HERO_STEEPNESS * threat.Harm);
}

// Of the threat together with the minions that walk beside it.
double CrowdDanger(const gUnit& hero, const Threat& threat, const Forecast& forecast) {
    if (IsGiant(*threat.Desc)) return Danger(threat);
    double danger = 0;
    for (const Threat& other : forecast.GetThreats()) {
        if (!other.Unit || IsGiant(*other.Desc) || !CanFight(hero, other)) continue;
        // The threat is at distance 0 from itself, so the sum includes its own danger. It must
        // have a Unit, which Act has checked.
        if (other.Unit->GetFeet().Distance(threat.Unit->GetFeet()) < CROWD_DISTANCE) danger += Danger(other);
    }
    return danger;
}

// The nearest of the guards whose whole gang the hero should outlast.
const gUnit* FindBeatableGuard(const gUnit& hero) {
    const std::vector<const gUnit*> guards = Sight::Guards();
    const gUnit* nearest = nullptr;
    for (const gUnit* guard : guards) {
        double hp = 0;
        double damage = 0;
        for (const gUnit* fellow : guards) {
            if (fellow->GetFeet().Distance(guard->GetFeet()) > CROWD_DISTANCE) continue;
            hp += fellow->GetCurUnitDesc().HP;
            damage += Sight::DamagePerSecond(fellow->GetCurUnitDesc());
        }
        // The gang is taken to strike at full strength until its last member falls. With 200 hit
        // points against the hero's 20 damage a second that takes 10 seconds; at 12 damage a
        // second the cost is 120 * 0.85 = 102, too much for a hero with 100 left.
        const double seconds = hp / Sight::DamagePerSecond(hero.GetCurUnitDesc());
        if (seconds * damage * GUARD_CAUTION > hero.GetCurUnitDesc().HP) continue;
        if (!nearest || SecondsToWalk(hero, guard->GetFeet()) < SecondsToWalk(hero, nearest->GetFeet()))
            nearest = guard;
    }
    return nearest;
}

// A place on the road of the next wave's worst threat.
std::optional<Vec2> FindAmbush(const gUnit& hero, const Forecast& forecast) {
    const Threat* worst = nullptr;
    for (const Threat& threat : forecast.GetThreats()) {
        if (threat.Wave == 1 && CanFight(hero, threat) && (!worst || Danger(threat) > Danger(*worst)))
            worst = &threat;
    }
    if (!worst) return std::nullopt;
    const std::vector<Road::Mark>& marks = worst->Way->GetMarks();
    const double share = IsGiant(*worst->Desc) ? GIANT_AMBUSH_SHARE : AMBUSH_SHARE;
    // On a road of 200 marks the search starts at mark 40 for a giant and 100 for others, and goes
    // on towards the castle until the hero can stand there.
    for (auto i = static_cast<std::size_t>(share * static_cast<double>(marks.size())); i < marks.size();
         ++i) {
        if (marks[i].Edge->Room > ROOM_WATER && marks[i].Edge->Type == EDGE_WALK) return marks[i].Position;
    }
    return std::nullopt;
}

}  // namespace

bool HeroCommander::IsAtLeisure() {
    const gUnit* hero = Sight::Hero();
    // Without a hero this is false, so the expert calls no wave early on that ground.
    return hero && hero->GetCurUnitDesc().HP >= hero->GetUnitDesc().HP * FIT_SHARE &&
           !FindBeatableGuard(*hero);
}

bool HeroCommander::Act(Controls& controls, const Forecast& forecast) {
    const gUnit* hero = Sight::Hero();
    if (!hero || hero->IsAirborne()) return false;
    // The old target and post would make the new hero seem to be on its way already.
    if (hero != m_hero) *this = {};
    m_hero = hero;

    const gUnit* enemy = nullptr;
    Meeting meeting{};
    double urgency = 0;
    for (const Threat& threat : forecast.GetThreats()) {
        // Threats without a unit are still to come; they matter only for the ambush.
        if (!threat.Unit || !CanFight(*hero, threat)) continue;
        const std::optional<Meeting> possible = FindMeeting(*hero, threat);
        if (!possible) continue;
        double rating =
            CrowdDanger(*hero, threat, forecast) / (1 + possible->Seconds / TRAVEL_PATIENCE_SECONDS);
        // Another enemy must rate more than half as high again to draw the hero off, which keeps
        // it from wavering between two.
        if (threat.Unit == m_target) rating *= LOYALTY;
        if (rating <= urgency) continue;
        enemy = threat.Unit;
        meeting = *possible;
        urgency = rating;
    }

    // With no enemy to meet the urgency is still 0, so this covers the quiet times as well.
    if (urgency < PRESSING_URGENCY && Game().IsGameStarted()) {
        if (const gUnit* guard = FindBeatableGuard(*hero)) return Attack(controls, *guard);
    }
    if (!enemy) {
        const std::optional<Vec2> ambush = FindAmbush(*hero, forecast);
        return ambush && MoveTo(controls, *ambush);
    }
    const bool bNear = enemy->GetFeet().Distance(hero->GetFeet()) < CHARGE_DISTANCE;
    // A giant may be attacked from afar, but a minion only once it is close; until then the hero
    // heads for the meeting place.
    const bool bTakesOrder = IsGiant(*enemy) || (bNear && !enemy->IsFlying());
    if (bTakesOrder && Sight::IsInTheOpen(*enemy)) return Attack(controls, *enemy);
    m_target = enemy;
    // Near an enemy that takes no order, such as a flyer, the hero stays where it is.
    return !bNear && MoveTo(controls, meeting.Place);
}

std::optional<HeroCommander::Meeting> HeroCommander::FindMeeting(const gUnit& hero, const Threat& threat) {
    const Vec2 place = threat.Unit->GetFeet();
    const bool bAtHand = place.Distance(hero.GetFeet()) < hero.GetCurUnitDesc().AttackRadius ||
                         (IsGiant(*threat.Desc) && hero.GetAttackTarget() == threat.Unit);
    // Zero seconds leaves the rating undiminished for an enemy already in reach.
    if (bAtHand && Sight::IsInTheOpen(*threat.Unit)) return Meeting{place, 0};

    const std::vector<Road::Mark>& marks = threat.Way->GetMarks();
    for (std::size_t i = threat.Mark; i < marks.size(); ++i) {
        const Road::Mark& mark = marks[i];
        if (mark.Edge->Room <= ROOM_WATER || mark.Edge->Type != EDGE_WALK) continue;
        if (!Game().GetMap()->GetBounds().Contains(mark.Position)) continue;
        const double seconds = static_cast<double>(i - threat.Mark) * Road::SPACING / threat.Speed;
        // Takes the first mark that the hero reaches in time. An enemy 30 marks away at 50 pixels
        // a second needs 6 seconds, so the hero must get there within 4.5.
        if (SecondsToWalk(hero, mark.Position) + LEEWAY_SECONDS <= seconds)
            return Meeting{mark.Position, seconds};
    }
    return std::nullopt;
}

bool HeroCommander::Attack(Controls& controls, const gUnit& enemy) {
    const gUnit* opponent = m_hero->GetAttackTarget();
    // This must be worked out before the target is overwritten below.
    const bool bOnItsWay = m_target == &enemy && m_hero->IsInState<UnitKillUnit>();
    // One minion of a crowd is as good as another.
    const bool bBusyThere = opponent && !opponent->IsDeadOrDeleted() && !IsGiant(enemy) &&
                            !IsGiant(*opponent) &&
                            opponent->GetFeet().Distance(enemy.GetFeet()) < CROWD_DISTANCE;
    m_target = &enemy;
    // The target is remembered even when no order goes out, so its loyalty bonus holds. False
    // leaves the turn free for other things.
    if (opponent == &enemy || bOnItsWay || bBusyThere) return false;
    // Otherwise a later move back to the same post would be taken for one under way.
    m_post.reset();
    controls.SendHeroAgainst(enemy);
    return true;
}

bool HeroCommander::MoveTo(Controls& controls, Vec2 place) {
    // The meeting place shifts a little from turn to turn, and a shift under 70 pixels is not
    // worth a new order. A hero on a giant gets the order regardless.
    const bool bOnItsWay =
        m_post && m_post->Distance(place) < SAME_POST_DISTANCE && !m_hero->IsClimbingGiant();
    if (bOnItsWay) return false;
    m_post = place;
    controls.SendHeroTo(place);
    return true;
}
