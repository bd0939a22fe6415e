#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Constants.h"
#include "platform/Vec2.h"
#include "units/UnitStat.h"

namespace pugi {
class xml_node;
}
struct Range;

// One unit type at one level: a row of the unit table, plus what the data bank measured on its clip. The
// table's records are shared and never change. A unit fights with a private copy, whose HP are the hit
// points it has left and whose other stats carry its modifiers.
class gUnitDesc {
public:
    // The kinds of enemy that a row's className may name.
    static constexpr const char* UNIT_CLASS = "gUnit";
    static constexpr const char* GIANT_CLASS = "gGiant";

    // Empty for anything but a single ability bit, and for instant kill.
    static std::string_view AbilityNameFromBitFlag(AbilitySet bit);
    // 0 vulnerable, 1 normal, 2 resistant, 3 immune.
    static int VulnerabilityScale(double factor);
    static std::string GetHPRatingString(int rating);
    static std::string GetAttackRatingString(int rating);
    static std::string GetSpeedRatingString(int rating);

    // A row of the unit table, or with the range of its changes the garrison's part of a tower's upgrade.
    // Throws a DocumentFault that says what is wrong. The clips that it names are the table's to check.
    static gUnitDesc CheckXML(const pugi::xml_node& row);
    static void CheckChangesXML(const pugi::xml_node& changes, const Range& range);
    // Trusts the row, but for an attack type or ailment stat that does not exist and a projectile that is
    // no clip.
    void ReadFromXML(const pugi::xml_node& row);
    // Copies everything but ClassName, which only the table's own records carry.
    void Copy(const gUnitDesc& other);
    std::shared_ptr<gUnitDesc> NewCopy() const;

    double GetStat(UnitStat stat) const;
    // An integer stat takes the whole part of the amount, so adding -amount always undoes adding amount.
    void AddToStat(UnitStat stat, double amount);

    // A giant walks on limbs of its own, and towers and soldiers fight those; the table's className says so.
    bool IsGiant() const { return ClassName == GIANT_CLASS; }
    // Whether the ailment that its hits leave changes a speed.
    bool IsSlowing() const;
    bool HaveAbility(AbilitySet bit) const { return (Abilities & bit) != 0; }
    // The damage that this unit takes from a hit. Untyped damage is taken in full.
    int ApplyVulnerability(int damage, AttackKind type) const;
    bool IsImmuneAgainst(const gUnitDesc& attacker) const;
    // These three throw unless given one of the four real attack types.
    double GetVulnerabilityAgainst(AttackKind type) const;
    bool IsMostVulnerableAgainst(AttackKind type) const;
    bool IsOnlyVulnerableAgainst(AttackKind type) const;

    void PlayRandomAttackSound() const;

    std::string Name;
    int Level = 0;
    std::string Sprite;
    std::string ClassName;  // UNIT_CLASS or GIANT_CLASS; empty for heroes and garrisons.
    int HP = 0;
    double HPRegen = 0;  // This and every speed are per step.
    int CastleDamage = 0;
    double Speed = 0;
    double ClimbSpeed = 0;
    AttackKind AttackType = ATTACK_NONE;
    int AttackDamage = 0;
    double AttackRadius = 0;
    double AttackCooldown = 0;
    std::string AttackAilment;
    std::vector<std::string> AttackSounds;  // May be empty, as may the entrance sound and the projectile.
    std::string EntranceSound;
    int KillReward = 0;
    double PhysicalVulnerability = 1;
    double PiercingVulnerability = 1;
    double MagicVulnerability = 1;
    double SiegeVulnerability = 1;
    AbilitySet Abilities = 0;
    std::string ProjectileSprite;
    double ProjectileSpeed = 0;
    double ProjectileRotSpeed = 0;
    std::string DisplayName;
    std::string Descriptions;
    int HPRating = 0;  // The ratings are -1, 0 or 1.
    int AttackRating = 0;
    int SpeedRating = 0;
    TravelKind TravelMode = TRAVEL_GROUND;
    Vec2 ProjectileOffset;

    // The parts of AttackAilment. Without a stat there is no ailment.
    std::string _attackAilmentName;
    std::optional<UnitStat> _attackAilmentParam;
    double _attackAilmentValue = 0;
    double _attackAilmentDuration = 0;

    // Measured on the clip. Frames count from 1; 0 means that the clip lacks the label.
    int _attackStartFrame = 0;
    int _attackEndFrame = 0;
    int _attackHitFrame = 0;
    double _attackDuration = 0;
    int _climbAttackStartFrame = 0;
    int _climbAttackEndFrame = 0;
    int _climbAttackHitFrame = 0;
    double _climbAttackDuration = 0;
    int _walkStartFrame = 0;
    int _walkEndFrame = 0;
    double _attackDistance = 0;
    double _selectionCircleWidth = 0;
};
