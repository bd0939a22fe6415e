#include "dev/players/Builder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/gGame.h"
#include "core/gGameData.h"
#include "dev/players/Controls.h"
#include "dev/players/Forecast.h"
#include "dev/players/Sight.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"
#include "towers/gTowerSpot.h"
#include "units/gUnitDesc.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"

using Sight::Game;

namespace {

// A threat is safe enough when the towers should deal this share of its hit points. A giant also meets the
// hero.
constexpr double MINION_GOAL = 1;
constexpr double GIANT_GOAL = 0.9;
constexpr double DOUBT = 0.4;  // how far the forecast may be off

constexpr double FORESIGHT_SECONDS = 90;  // a wave that far away counts about a third
constexpr double DISTANT_WEIGHT = 0.2;    // but no wave counts less than this
constexpr double PRESENT_WEIGHT = 2;      // of the enemies on the field
constexpr double GIANT_WEIGHT = 1.7;
constexpr double BULK_EXPONENT = 0.25;   // the sturdier an enemy, the sooner one must prepare for it
constexpr double SAVING_DISCOUNT = 0.6;  // on what cannot be had yet
constexpr double REBUILDING_DISCOUNT = 0.25;
constexpr int TURNS_AFTER_A_MISS = 3;

double Weight(const Threat& threat) {
    const double nearness = threat.Unit
                                ? PRESENT_WEIGHT
                                : std::max(std::exp(-threat.SecondsAway / FORESIGHT_SECONDS), DISTANT_WEIGHT);
    return nearness * threat.Count * threat.Desc->CastleDamage * std::pow(threat.Desc->HP, BULK_EXPONENT) *
           (Sight::IsGiant(*threat.Desc) ? GIANT_WEIGHT : 1);
}

// How far the harm is from the goal, fading out beyond it.
double Shortfall(const Threat& threat, double harm) {
    const double goal = Sight::IsGiant(*threat.Desc) ? GIANT_GOAL : MINION_GOAL;
    return std::log1p(std::exp((goal - harm) / DOUBT));
}

}  // namespace

bool Builder::Act(Controls& controls, const Forecast& forecast) {
    std::erase_if(m_turnsToWait, [](const auto& entry) { return entry.second == 0; });
    for (auto& [spot, turns] : m_turnsToWait) --turns;

    // More gold or a new wave may change the choice; little else does.
    const std::pair situation{Game().GetCurMoney(), Game().GetEnemyMgr()->GetCurWaveNum()};
    if (m_savingIn == situation) return false;
    const std::optional<Purchase> purchase = Choose(forecast);
    const bool bSaves = !purchase || purchase->Price > Game().GetCurMoney();
    m_savingIn = bSaves && m_turnsToWait.empty() ? std::optional(situation) : std::nullopt;
    if (bSaves) return false;

    const gTowerSpot& spot = *purchase->Spot;
    const gTower* tower = spot.GetTower();
    const int value = tower ? tower->GetSellingPrice() : 0;
    if (tower && tower->GetTowerDesc()->Name == purchase->Type) {
        controls.UseTowerMenu(*tower, "upgrade");
    } else {
        if (tower) controls.Sell(*tower);
        if (!spot.GetTower()) controls.Build(spot, purchase->Type);
    }
    tower = spot.GetTower();
    const bool bMissed =
        !tower || (tower->GetState() == gTower::STATE_READY && tower->GetSellingPrice() == value);
    if (bMissed) m_turnsToWait[&spot] = TURNS_AFTER_A_MISS;
    return true;
}

std::optional<Builder::Purchase> Builder::Choose(const Forecast& forecast) const {
    std::optional<Purchase> best;
    for (const gTowerSpot* spot : Sight::TowerSpots()) {
        const gTower* tower = spot->GetTower();
        const bool bOpen =
            tower ? tower->GetState() == gTower::STATE_READY : spot->GetState() == gTowerSpot::STATE_NORMAL;
        if (!bOpen || m_turnsToWait.contains(spot)) continue;
        for (const auto& [type, levels] : Game().GetLevelDesc()->TowerLevels) {
            const std::optional<Purchase> purchase = Appraise(forecast, *spot, type);
            if (purchase && purchase->Merit > (best ? best->Merit : 0)) best = purchase;
        }
    }
    return best;
}

// A tower of that type gets its next level. One of another type is replaced, and the new one is judged and
// priced at the level that the old one has.
std::optional<Builder::Purchase> Builder::Appraise(const Forecast& forecast, const gTowerSpot& spot,
                                                   const std::string& type) {
    const gTower* tower = spot.GetTower();
    const bool bUpgrade = tower && tower->GetTowerDesc()->Name == type;
    if (bUpgrade && !tower->HasNextLevel()) return std::nullopt;

    const int level = tower ? tower->GetLevel() + (bUpgrade ? 1 : 0) : 0;
    const auto& costs = Sight::Profile().GetTowerDesc(type)->Cost;
    int price = std::accumulate(costs.begin() + (bUpgrade ? level : 0), costs.begin() + level + 1, 0);
    if (tower && !bUpgrade) price = std::max(price - tower->GetSellingPrice(), costs.front());

    const std::vector<Threat>& threats = forecast.GetThreats();
    const std::vector<double> gained = forecast.HarmBy(spot, type, level);
    const std::vector<double> lost =
        tower ? forecast.HarmBy(spot, tower->GetTowerDesc()->Name, tower->GetLevel())
              : std::vector<double>(threats.size());
    double riskAverted = 0;
    for (std::size_t i = 0; i < threats.size(); ++i) {
        if (gained[i] == lost[i]) continue;
        const Threat& threat = threats[i];
        const double harm = threat.Harm + gained[i] - lost[i];
        riskAverted += Weight(threat) * (Shortfall(threat, threat.Harm) - Shortfall(threat, harm));
    }
    double merit = riskAverted / price;
    if (price > Game().GetCurMoney()) merit *= SAVING_DISCOUNT;
    if (tower && !bUpgrade) merit *= REBUILDING_DISCOUNT;
    return Purchase{&spot, type, price, merit};
}
