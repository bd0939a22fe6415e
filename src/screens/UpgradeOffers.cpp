/*
 * Works out from a profile what each upgrade button sells, and from an offer how the button looks.
 * Hero rows go through HeroOffer, which compares the steps paid for with the number of prices;
 * tower and general levels go through StateInRow, which compares the button's level with the
 * levels bought. An offer is a snapshot, so offers must be made anew after one is granted. Grant
 * checks neither state nor price: the caller has to ask CanBeBoughtWith first.
 */
#include "screens/UpgradeOffers.h"

#include <stdexcept>

#include "core/gDataBank.h"
#include "core/gGameData.h"
#include "core/gGeneralUpgrade.h"
#include "core/gTowerUpgrade.h"
#include "platform/Numbers.h"
#include "units/gAuraDesc.h"
#include "units/gSkillDesc.h"

namespace {

using State = UpgradeOffer::State;

// Mages, cannons and the general upgrades are sold after so many wins.
constexpr int WINS_FOR_ALL_ROWS = 2;
constexpr const char* MAXIMUM_NOTE = "\n(Maximum level)";

struct Skill {
    std::string_view HeroType;
    const char* Title;
    const char* Ability;
    // Points to the field of the skill's record that holds its damage, which differs from ability
    // to ability.
    double gSkillDesc::*Damage;
};

constexpr Skill SKILLS[] = {{HERO_MELEE, "Stun", ABILITY_STUN, &gSkillDesc::Var3},
                            {HERO_MAGE, "Thunderball", ABILITY_PATHBLASTER, &gSkillDesc::Var2},
                            {HERO_ARCHER, "Blazingshot", ABILITY_BLAZINGSHOT, &gSkillDesc::Var1}};

const Skill& GetHeroSkillName(std::string_view heroType) {
    for (const Skill& skill : SKILLS) {
        if (skill.HeroType == heroType) return skill;
    }
    throw std::logic_error("Invalid");
}

// Each of the hero's rows has five prices, of which `bought` have been paid.
UpgradeOffer HeroOffer(const char* title, const char* priceKind, int& level, int bought) {
    UpgradeOffer offer;
    offer.Title = title;
    // With five prices, 4 bought is still Next and asks for the price at index 4; 5 bought is
    // Bought, and no price is looked up.
    offer.Availability = bought < HERO_MAXLEVEL - 1 ? State::Next : State::Bought;
    if (offer.Availability == State::Next)
        offer.Price = gDataBank::GetInstance().GetHeroUpgradePrice(priceKind, bought);
    // Refers to the level inside the profile and raises it by one at each call, so granting the
    // same offer twice would sell two levels.
    offer.Grant = [&level] { ++level; };
    return offer;
}

UpgradeOffer StatOffer(const gGameData& profile, const char* title, const char* priceKind, int& level,
                       int (*statOf)(const gUnitDesc&)) {
    const auto statAt = [&](int at) {
        return std::to_string(statOf(*gDataBank::GetInstance().GetUnitDesc(profile.HeroType, at)));
    };
    UpgradeOffer offer = HeroOffer(title, priceKind, level, level);
    offer.Value = statAt(level);
    // The level above is read only while there is one to buy, so no record past the last is asked
    // for.
    offer.Description =
        offer.Availability == State::Next ? "Upgrade to " + statAt(level + 1) : "Maximum Level";
    return offer;
}

State StateInRow(int level, int bought, bool bRowOpen) {
    // With 2 bought, levels 0 and 1 are Bought, 2 is Next and 3 is Locked. A closed row is Locked
    // throughout, even where levels were bought.
    if (!bRowOpen || level > bought) return State::Locked;
    return level == bought ? State::Next : State::Bought;
}

}  // namespace

namespace UpgradeOffers {

UpgradeOffer HeroHP(gGameData& profile) {
    return StatOffer(profile, "HP", "HP", profile.HeroLevel.HP,
                     [](const gUnitDesc& hero) { return hero.HP; });
}

UpgradeOffer HeroAttack(gGameData& profile) {
    return StatOffer(profile, "Attack Damage", "Attack", profile.HeroLevel.AttackDamage,
                     [](const gUnitDesc& hero) { return hero.AttackDamage; });
}

UpgradeOffer HeroSpeed(gGameData& profile) {
    // Speed is scaled by the frame rate and shown as a whole number.
    return StatOffer(profile, "Speed", "Speed", profile.HeroLevel.Speed,
                     [](const gUnitDesc& hero) { return ToInt(hero.Speed * FPS); });
}

UpgradeOffer HeroLeadership(gGameData& profile) {
    int& level = profile.HeroLeadershipLevel;
    UpgradeOffer offer = HeroOffer("Leadership", "Leadership", level, level);
    // Levels count from 0 but are shown from 1.
    offer.Value = std::to_string(level + 1);
    offer.Description = gDataBank::GetInstance().GetAuraDesc(profile.HeroAura, level)->Description;
    if (offer.Availability == State::Bought) offer.Description += MAXIMUM_NOTE;
    return offer;
}

UpgradeOffer HeroSkill(gGameData& profile) {
    const Skill& skill = GetHeroSkillName(profile.HeroType);
    const auto damageAt = [&](int at) {
        // The record is dereferenced first, and then the hero's damage field is picked from it.
        return ToText(*gDataBank::GetInstance().GetSkillDesc(skill.Ability, at).*skill.Damage);
    };
    int& level = profile.HeroSkillLevel;
    // Unlocking is the first of the five purchases, so a skill at level 0 has paid for one and its
    // next step costs the price at index 1. The price kind is the same for every hero, whatever
    // the skill's title.
    UpgradeOffer offer = HeroOffer(skill.Title, "Stun", level, level + 1);
    if (level == HERO_SKILL_LOCKED) {
        offer.Description = "Unlock ability";
        // Leaves before damageAt, since a locked skill has no level to read damage for.
        return offer;
    }
    offer.Value = std::to_string(level + 1);
    offer.Description =
        "Damage: " + damageAt(level) +
        (offer.Availability == State::Next ? "\nUpgrade to " + damageAt(level + 1) : MAXIMUM_NOTE);
    return offer;
}

UpgradeOffer Tower(gGameData& profile, const std::string& tower, int level) {
    const auto record = gDataBank::GetInstance().GetTowerUpgrade(tower, level);
    // The swordsman and archer rows are open from the start; the others open when NextLevel
    // reaches 2.
    const bool bOpen =
        profile.NextLevel >= WINS_FOR_ALL_ROWS || tower == TOWER_SWORDSMAN || tower == TOWER_ARCHER;
    return {StateInRow(level, profile.GetTowerLevel(tower), bOpen),
            tower,
            record->Description,
            record->Price,
            "",
            [&profile, tower, level] { profile.SetTowerLevel(tower, level + 1); }};
}

UpgradeOffer General(gGameData& profile, int level) {
    const auto record = gDataBank::GetInstance().GetGeneralUpgrade(level);
    const auto grant = [&profile, level] {
        profile.GeneralUpgradeLevel = level + 1;
        // Comes after the new level is stored, so that it works from that level.
        profile.UpdateGeneralUpgrade();
    };
    return {StateInRow(level, profile.GeneralUpgradeLevel, profile.NextLevel >= WINS_FOR_ALL_ROWS),
            record->Title,
            record->Description,
            record->Price,
            "",
            grant};
}

// Grey is what cannot be had yet, and a hero's row that is complete; a bought level of the grid keeps its
// colours and gets a check mark. Every button keeps its tooltip.
UpgradeLook LookOf(const UpgradeOffer& offer, UpgradeRow row, int honor) {
    const bool bBought = offer.Availability == State::Bought;
    // A finished hero row has nothing left to sell and drops its price; a bought button of the
    // grid still shows one.
    const bool bComplete = bBought && row == UpgradeRow::Hero;
    // A Next offer that costs too much is neither grey nor clickable: at a price of 50, 49 honour
    // leaves it in its colours without a glow, and 50 makes it glow.
    const bool bClickable = offer.CanBeBoughtWith(honor);
    return {.bGrey = offer.Availability == State::Locked || bComplete,
            .bClickable = bClickable,
            .bHoverable = true,
            .bGlows = bClickable,
            .bPriceShown = !bComplete,
            .PriceText = std::to_string(offer.Price),
            .bChecked = bBought && row == UpgradeRow::Grid};
}

}  // namespace UpgradeOffers
