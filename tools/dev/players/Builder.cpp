#include "dev/players/Builder.h"

#include <algorithm>
#include <cmath>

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
constexpr double MINION_GOAL = 1.3;
constexpr double GIANT_GOAL = 0.8;
constexpr double DOUBT = 0.35;  // how far the forecast may be off

constexpr double FORESIGHT_SECONDS = 70;  // a wave that far away counts about a third
constexpr double DISTANT_WEIGHT = 0.15;   // but no wave counts less than this
constexpr double PRESENT_WEIGHT = 1.3;    // of the enemies on the field
constexpr double GIANT_WEIGHT = 1.7;
constexpr double BULK_EXPONENT = 0.3;    // the sturdier an enemy, the sooner one must prepare for it
constexpr double SAVING_DISCOUNT = 0.7;  // on what cannot be had yet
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
    if (spot.GetTower()) {
        controls.UseTowerMenu(*spot.GetTower(), "upgrade");
    } else {
        controls.Build(spot, purchase->Type);
    }
    const bool bUnderWay = spot.GetTower() && spot.GetTower()->GetState() != gTower::STATE_READY;
    if (!bUnderWay) m_turnsToWait[&spot] = TURNS_AFTER_A_MISS;
    return true;
}

std::optional<Builder::Purchase> Builder::Choose(const Forecast& forecast) const {
    std::optional<Purchase> best;
    const auto consider = [&](const gTowerSpot& spot, const std::string& type) {
        const Purchase purchase = Appraise(forecast, spot, type);
        if (purchase.Merit > (best ? best->Merit : 0)) best = purchase;
    };
    for (const gTowerSpot* spot : Sight::TowerSpots()) {
        if (m_turnsToWait.contains(spot)) continue;
        if (const gTower* tower = spot->GetTower()) {
            if (tower->GetState() == gTower::STATE_READY && tower->HasNextLevel())
                consider(*spot, tower->GetTowerDesc()->Name);
        } else if (spot->GetState() == gTowerSpot::STATE_NORMAL) {
            for (const auto& [type, levels] : Game().GetLevelDesc()->TowerLevels) consider(*spot, type);
        }
    }
    return best;
}

Builder::Purchase Builder::Appraise(const Forecast& forecast, const gTowerSpot& spot,
                                    const std::string& type) const {
    const auto level = static_cast<std::size_t>(spot.GetTower() ? spot.GetTower()->GetLevel() + 1 : 0);
    const int price = Sight::Profile().GetTowerDesc(type)->Cost[level];
    const auto harms = forecast.HarmBy(spot, type);

    double riskAverted = 0;
    for (std::size_t i = 0; const Threat& threat : forecast.GetThreats()) {
        const double added = harms[level][i] - (level > 0 ? harms[level - 1][i] : 0);
        if (added > 0)
            riskAverted +=
                Weight(threat) * (Shortfall(threat, threat.Harm) - Shortfall(threat, threat.Harm + added));
        ++i;
    }
    const double discount = price > Game().GetCurMoney() ? SAVING_DISCOUNT : 1;
    return {&spot, type, price, riskAverted / price * discount};
}
