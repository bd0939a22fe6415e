#pragma once

#include <map>
#include <optional>
#include <string>

class Controls;
class Forecast;
class gTowerSpot;

// Spends the expert's gold. Of all towers, upgrades and rebuildings it chooses the one that most lowers the
// expected damage to the castle for its price, and saves up for it if need be. It lasts for one battle.
class Builder {
public:
    // Returns whether it tried to buy something.
    bool Act(Controls& controls, const Forecast& forecast);

private:
    struct Purchase {
        const gTowerSpot* Spot;
        std::string Type;
        int Price;
        double Merit;
    };

    std::optional<Purchase> Choose(const Forecast& forecast) const;
    static std::optional<Purchase> Appraise(const Forecast& forecast, const gTowerSpot& spot,
                                            const std::string& type);

    // A spot that could not be clicked is left alone for a few turns.
    std::map<const gTowerSpot*, int> m_turnsToWait;
    std::optional<std::pair<int, int>> m_savingIn;  // the gold and the wave at which it chose to save
};
