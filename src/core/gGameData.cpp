/*
 * Turns the upgrade levels kept in a profile into the numbers that battles use. Tower and garrison
 * descriptors are copied from the data bank, changed by the percentages of the upgrades bought and
 * stored for the getters, while general upgrades write their values straight into the profile's
 * fields. The bank's records are never changed, so a rebuild can be repeated, and it has to follow
 * a change of a tower level before the getters show it. A reset clears the levels, works out the
 * honour afresh and ends with such a rebuild.
 */
#include "core/gGameData.h"

#include <numeric>
#include <stdexcept>

#include "core/gDataBank.h"
#include "core/gGeneralUpgrade.h"
#include "core/gTowerUpgrade.h"
#include "platform/Numbers.h"

namespace {

// Upgrades always start from the base value, so they do not compound. 0 leaves the field as it is.
void ChangeByPercent(double& field, double base, double percent) {
    // With a base of 100, upgrades of 10 and then 20 per cent give 120, not 130 or 132; a third
    // one of 0 keeps the 120.
    if (percent != 0) field = base * (1 + percent * 0.01);
}

void ChangeByPercent(int& field, int base, double percent) {
    if (percent != 0) field = ToInt(base * (1 + percent * 0.01));
}

// The tower starts as a copy of the base, so their cost lists match in length; the change needs a
// cost entry for each of those levels too.
void Upgrade(gTowerDesc& tower, const gTowerDesc& base, const gTowerDesc& change) {
    for (std::size_t level = 0; level < base.Cost.size(); ++level) {
        ChangeByPercent(tower.Cost[level], base.Cost[level], change.Cost[level]);
    }
    ChangeByPercent(tower.BuildTime, base.BuildTime, change.BuildTime);
    ChangeByPercent(tower.UpgradeTime, base.UpgradeTime, change.UpgradeTime);
    ChangeByPercent(tower.AttackRadius, base.AttackRadius, change.AttackRadius);
    // An upgrade without a delay counts as 0 per cent, which keeps what an earlier upgrade set.
    if (tower.RespawnDelay && base.RespawnDelay) {
        ChangeByPercent(*tower.RespawnDelay, *base.RespawnDelay, change.RespawnDelay.value_or(0));
    }
}

void Upgrade(gUnitDesc& unit, const gUnitDesc& base, const gUnitDesc& change) {
    ChangeByPercent(unit.AttackDamage, base.AttackDamage, change.AttackDamage);
    ChangeByPercent(unit.AttackRadius, base.AttackRadius, change.AttackRadius);
    ChangeByPercent(unit.AttackCooldown, base.AttackCooldown, change.AttackCooldown);
    ChangeByPercent(unit.ProjectileSpeed, base.ProjectileSpeed, change.ProjectileSpeed);
    ChangeByPercent(unit.HP, base.HP, change.HP);
    // This is the new value itself, not a percentage: a change of 2 makes it 2 whatever the base
    // is.
    if (change.HPRegen != 0) unit.HPRegen = change.HPRegen;
}

template <class Record>
std::shared_ptr<const Record> Required(std::shared_ptr<const Record> record, const std::string& what) {
    // Stops at the missing record and names it, so callers can use the result without a null
    // check.
    if (!record) throw std::runtime_error("The tables lack " + what);
    return record;
}

void SetParameter(gGameData& profile, const std::string& name, double value) {
    static const std::map<std::string, double gGameData::*> realFields = {
        {"WindLength", &gGameData::WindLength},           {"WindCooldown", &gGameData::WindCooldown},
        {"MeteorCooldown", &gGameData::MeteorCooldown},   {"BerserkDuration", &gGameData::BerserkDuration},
        {"BerserkCooldown", &gGameData::BerserkCooldown}, {"BonusKillRewards", &gGameData::BonusKillRewards},
        {"HeroRespawnTime", &gGameData::HeroRespawnTime}, {"HeroDodgeChance", &gGameData::HeroDodgeChance},
    };
    // Handled apart because it is an int, and the map can only point to fields of type double.
    if (name == "MeteorDamage") {
        profile.MeteorDamage = ToInt(value);
    } else if (const auto field = realFields.find(name); field != realFields.end()) {
        profile.*field->second = value;
    } else {
        throw std::runtime_error("A general upgrade cannot set \"" + name + "\"");
    }
}

}  // namespace

std::shared_ptr<const gTowerDesc> gGameData::GetTowerDesc(const std::string& name) const {
    // Throws std::out_of_range for a type that no rebuild has stored yet.
    return m_towerDescs.at(name);
}

std::shared_ptr<const gUnitDesc> gGameData::GetUnitDesc(const std::string& name, int level) const {
    return m_unitDescs.Find(name, level);
}

int gGameData::CountTotalStars() const {
    return std::accumulate(LevelStars.begin(), LevelStars.end(), 0);
}

int gGameData::GetAchievementCounter(const std::string& name) const {
    // Looks up without inserting, so a counter that was never raised reads as 0 and adds no entry
    // to the profile.
    const auto found = AchievementCtrs.find(name);
    return found == AchievementCtrs.end() ? 0 : found->second;
}

void gGameData::UpdateTowerDescs() {
    const gDataBank& bank = gDataBank::GetInstance();
    for (const std::string type : TOWER_TYPES) {
        std::vector<std::shared_ptr<const gTowerUpgrade>> bought;
        // The level is the number of upgrades bought: at level 2, upgrades 0 and 1 apply, in that
        // order, and the later one wins where both change a field.
        for (int level = 0; level < GetTowerLevel(type); ++level) {
            bought.push_back(Required(bank.GetTowerUpgrade(type, level), "an upgrade of " + type));
        }

        const auto baseTower = Required(bank.GetTowerDesc(type), "the tower " + type);
        const auto tower = std::make_shared<gTowerDesc>(*baseTower);
        for (const auto& upgrade : bought) Upgrade(*tower, *baseTower, upgrade->TowerDesc);
        // A new object replaces the old one, so whoever still holds the earlier pointer keeps the
        // earlier numbers.
        m_towerDescs[type] = tower;

        // This level is the unit's own, not the one bought: every upgrade bought applies to each
        // of the unit's levels.
        for (int level = 0; level < NUM_TOWER_LEVELS; ++level) {
            const auto baseUnit = Required(bank.GetUnitDesc(type, level), "a level of the unit " + type);
            const auto unit = baseUnit->NewCopy();
            for (const auto& upgrade : bought) Upgrade(*unit, *baseUnit, upgrade->UnitDesc);
            m_unitDescs.Add(type, level, unit);
        }
    }
}

void gGameData::UpdateGeneralUpgrade() {
    // Each upgrade sets a value outright, so running this again is harmless, and of two that name
    // the same parameter the later one stays.
    for (int level = 0; level < GeneralUpgradeLevel; ++level) {
        const auto upgrade = Required(gDataBank::GetInstance().GetGeneralUpgrade(level), "a general upgrade");
        SetParameter(*this, upgrade->ParameterName, upgrade->Value);
    }
}

void gGameData::ResetUpgrades(bool bLoggedIn) {
    for (auto& [type, level] : TowerLevels) level = 0;
    HeroLevel = {};
    HeroLeadershipLevel = 0;
    HeroSkillLevel = HERO_SKILL_LOCKED;
    GeneralUpgradeLevel = 0;

    WindLength = WIND_LENGTH;
    MeteorDamage = METEOR_DAMAGE;
    BerserkDuration = BERSERK_DURATION;
    WindCooldown = WIND_COOLDOWN;
    MeteorCooldown = METEOR_COOLDOWN;
    BerserkCooldown = BERSERK_COOLDOWN;
    BonusKillRewards = 0;

    // Away from the portal, as for its guests, a star pays one honour less.
    const int honorPerStar = bLoggedIn ? HONOR_PER_STAR : HONOR_PER_STAR - 1;
    // Computed from what was earned, not by refunding prices, so the present balance is
    // overwritten. Ten stars and two bonuses give STARTING_HONOR + 10 * honorPerStar + 2 *
    // SOCIAL_BONUS_HONOR.
    HonorPts = STARTING_HONOR + CountTotalStars() * honorPerStar;
    for (const bool bGranted : {bLikeVaroBonus, bFollowVaroBonus, bLikeSponsorBonus, bFollowSponsorBonus}) {
        if (bGranted) HonorPts += SOCIAL_BONUS_HONOR;
    }

    // Has to come after the levels are cleared: with nothing bought, the descriptors are plain
    // copies of the base ones.
    UpdateTowerDescs();
}
