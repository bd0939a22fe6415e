#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/LevelTable.h"

class gTowerDesc;
class gUnitDesc;

// The player's profile: all that a save slot holds, plus the gold and the castle of the battle in progress.
// A new object is a new game. The profile also turns the upgrades bought into the campaign's own tower and
// garrison descriptors, which are the only ones that towers read.
class gGameData {
public:
    // The hero's stats are bought one by one, each from level 0 to 5.
    struct HeroLevels {
        int HP = 0;
        int AttackDamage = 0;
        int Speed = 0;
    };

    // Valid after UpdateTowerDescs. Both take the name of a tower type.
    std::shared_ptr<const gTowerDesc> GetTowerDesc(const std::string& name) const;
    std::shared_ptr<const gUnitDesc> GetUnitDesc(const std::string& name, int level) const;

    int GetTowerLevel(const std::string& name) const { return TowerLevels.at(name); }
    void SetTowerLevel(const std::string& name, int level) { TowerLevels.at(name) = level; }
    int CountTotalStars() const;
    int GetAchievementCounter(const std::string& name) const;

    void UpdateTowerDescs();
    void UpdateGeneralUpgrade();
    // Takes back every upgrade and returns all the honour ever earned.
    void ResetUpgrades(bool bLoggedIn);

    // Not saved.
    int SaveSlot = 0;
    bool bOnlineSlot = false;
    int CurLevel = 0;
    int CurMoney = 0;
    int HP = 0;

    int HonorPts = STARTING_HONOR;
    int CurStage = 0;             // The index of the furthest regular map that may be played.
    int NextLevel = 0;            // Battles won, replays included.
    std::vector<int> LevelStars;  // By level index; it ends at the highest level won.

    std::string HeroType = HERO_MELEE;
    std::string HeroAura = AURA_AGILITY;
    HeroLevels HeroLevel;
    int HeroLeadershipLevel = 0;
    int HeroSkillLevel = HERO_SKILL_LOCKED;
    double HeroRespawnTime = HERO_RESPAWNTIME;
    double HeroDodgeChance = HERO_DODGE_CHANCE;

    std::map<std::string, int> TowerLevels = {
        {TOWER_SWORDSMAN, 0}, {TOWER_ARCHER, 0}, {TOWER_MAGE, 0}, {TOWER_CANNON, 0}};
    int GeneralUpgradeLevel = 0;
    double BonusKillRewards = 0;  // Per cent.

    std::vector<std::string> Spells = {SPELL_WIND, SPELL_METEOR, SPELL_BERSERK};
    double WindLength = WIND_LENGTH;
    int MeteorDamage = METEOR_DAMAGE;
    double BerserkDuration = BERSERK_DURATION;
    double WindCooldown = WIND_COOLDOWN;
    double MeteorCooldown = METEOR_COOLDOWN;
    double BerserkCooldown = BERSERK_COOLDOWN;

    bool bLikeVaroBonus = false;
    bool bFollowVaroBonus = false;
    bool bLikeSponsorBonus = false;
    bool bFollowSponsorBonus = false;

    std::set<std::string> EnemiesFound;
    // Of those, the ones whose card has yet to come into view: it comes at the next meeting.
    std::set<std::string> UnitCardsDue;
    std::set<std::string> TutorialsOpened;
    std::set<std::string> Achievements;
    std::map<std::string, int> AchievementCtrs;

private:
    std::map<std::string, std::shared_ptr<const gTowerDesc>> m_towerDescs;
    LevelTable<gUnitDesc> m_unitDescs;
};
