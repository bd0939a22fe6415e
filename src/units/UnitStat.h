#pragma once

#include <string_view>

// The fields of a unit descriptor that a modifier, an aura or an ailment can change.
enum class UnitStat {
    HP,
    HPRegen,
    CastleDamage,
    Speed,
    ClimbSpeed,
    AttackDamage,
    AttackRadius,
    AttackCooldown,
    KillReward,
    PhysicalVulnerability,
    PiercingVulnerability,
    MagicVulnerability,
    SiegeVulnerability,
    ProjectileSpeed,
    ProjectileRotSpeed,
};

// The stat spelt as above, for the unit table's ailments. Throws for any other name.
UnitStat UnitStatFromName(std::string_view name);
