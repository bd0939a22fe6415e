/*
 * Picks the next upgrade to buy by walking a fixed list of wishes and stopping at the first that
 * the profile has not bought yet. Progress is not stored here: it is worked out from the profile
 * on each call, so the function can be asked again after every purchase. If that first wish is too
 * dear the answer is empty, and cheaper ones further down are not considered, so honour is saved
 * up for it.
 */
#include "dev/players/WishList.h"

#include <map>

#include "core/gGameData.h"
#include "screens/UpgradeOffers.h"

namespace {

constexpr const char* ATTACK = "upgradeAttackBtn";
constexpr const char* SPEED = "upgradeSpeedBtn";
constexpr const char* HEALTH = "upgradeHPBtn";
constexpr const char* AURA = "upgradeLeadershipBtn";
constexpr const char* SKILL = "upgradeStunBtn";
constexpr const char* GENERAL = "General";
constexpr const char* SWORDS = TOWER_SWORDSMAN;
constexpr const char* ARCHERS = TOWER_ARCHER;
constexpr const char* MAGES = TOWER_MAGE;
constexpr const char* CANNONS = TOWER_CANNON;

// Each mention of a row stands for its next level.
constexpr const char* WISHES[] = {ATTACK,  SPEED,   HEALTH,  ATTACK,  ARCHERS, SPEED,  ATTACK, ARCHERS,
                                  HEALTH,  ARCHERS, ARCHERS, ARCHERS, ATTACK,  SKILL,  SPEED,  ATTACK,
                                  GENERAL, GENERAL, HEALTH,  MAGES,   MAGES,   MAGES,  MAGES,  MAGES,
                                  SPEED,   GENERAL, GENERAL, GENERAL, AURA,    AURA,   HEALTH, SPEED,
                                  SWORDS,  SWORDS,  SWORDS,  CANNONS, CANNONS, CANNONS};

struct Wish {
    std::string Button;
    UpgradeOffer Offer;
};

// Empty if that level of the row, counted from 0, has been bought.
std::optional<Wish> FindWish(gGameData& profile, const std::string& row, int level) {
    // The profile's values count levels bought, while level starts at 0. With 2 bought, levels 0
    // and 1 are done and level 2 is still a wish.
    const auto unlessBought = [level](int bought, std::string button, UpgradeOffer offer) {
        return bought > level ? std::nullopt : std::optional(Wish{std::move(button), std::move(offer)});
    };
    using namespace UpgradeOffers;
    if (row == ATTACK) return unlessBought(profile.HeroLevel.AttackDamage, row, HeroAttack(profile));
    if (row == SPEED) return unlessBought(profile.HeroLevel.Speed, row, HeroSpeed(profile));
    if (row == HEALTH) return unlessBought(profile.HeroLevel.HP, row, HeroHP(profile));
    if (row == AURA) return unlessBought(profile.HeroLeadershipLevel, row, HeroLeadership(profile));
    // The skill's count is shifted by one because its first level is the unlocking, which has its
    // own button: at -1 nothing is bought, at 0 the unlocking is.
    if (row == SKILL)
        return unlessBought(profile.HeroSkillLevel + 1, level == 0 ? "unlockStunBtn" : row,
                            HeroSkill(profile));

    // These rows have a button for each level, so the third mention of General gives "General_2".
    const std::string button = row + '_' + std::to_string(level);
    if (row == GENERAL) return unlessBought(profile.GeneralUpgradeLevel, button, General(profile, level));
    return unlessBought(profile.GetTowerLevel(row), button, Tower(profile, row, level));
}

}  // namespace

std::optional<std::string> FindAffordableWish(const gGameData& profile) {
    gGameData copy = profile;  // offers are made to a profile that they could change
    std::map<std::string, int> mentions;
    for (const char* row : WISHES) {
        // The count before the increment is the level meant: the first ATTACK asks for level 0,
        // the second for level 1. Since a row's levels come up in order, the first one missing is
        // also the next to buy, which suits the hero offers that take no level.
        const std::optional<Wish> wish = FindWish(copy, row, mentions[row]++);
        if (wish)
            return wish->Offer.CanBeBoughtWith(profile.HonorPts) ? std::optional(wish->Button) : std::nullopt;
    }
    return std::nullopt;
}
