#pragma once

#include <functional>
#include <string>

class gGameData;

// What one button of the upgrade screen offers a profile just now.
struct UpgradeOffer {
    enum class State { Locked, Next, Bought };

    State Availability = State::Locked;
    std::string Title;
    std::string Description;
    int Price = 0;      // 0 where there is no further level
    std::string Value;  // what a hero's row shows beside its button
    std::function<void()> Grant;

    bool CanBeBoughtWith(int honor) const { return Availability == State::Next && Price <= honor; }
};

// A hero's row sells its levels one after another on one button; the grid has a button for each level.
enum class UpgradeRow { Hero, Grid };

// How a button shows its offer.
struct UpgradeLook {
    bool bGrey = false;  // else in its own colours
    bool bClickable = false;
    bool bHoverable = false;  // the pointer gets the tooltip
    bool bGlows = false;
    bool bPriceShown = false;
    std::string PriceText = {};
    bool bChecked = false;  // a bought level of the grid

    bool operator==(const UpgradeLook&) const = default;
};

// The rules of the shop. The profile must outlive the offers, and is changed only by granting one.
namespace UpgradeOffers {

UpgradeOffer HeroHP(gGameData& profile);
UpgradeOffer HeroAttack(gGameData& profile);
UpgradeOffer HeroSpeed(gGameData& profile);
UpgradeOffer HeroLeadership(gGameData& profile);
UpgradeOffer HeroSkill(gGameData& profile);

// Levels count from 0, and are bought in order.
UpgradeOffer Tower(gGameData& profile, const std::string& tower, int level);
UpgradeOffer General(gGameData& profile, int level);

// Honour is the balance that a click would spend.
UpgradeLook LookOf(const UpgradeOffer& offer, UpgradeRow row, int honor);

}  // namespace UpgradeOffers
