/*
 * Turns the spelling of a stat into its enum value by searching a fixed table, and throws if the
 * name is not there.
 */
#include "units/UnitStat.h"

#include <stdexcept>
#include <string>
#include <utility>

UnitStat UnitStatFromName(std::string_view name) {
    // A new enumerator needs a row here too, or its name will be rejected.
    static constexpr std::pair<std::string_view, UnitStat> stats[] = {
        {"HP", UnitStat::HP},
        {"HPRegen", UnitStat::HPRegen},
        {"CastleDamage", UnitStat::CastleDamage},
        {"Speed", UnitStat::Speed},
        {"ClimbSpeed", UnitStat::ClimbSpeed},
        {"AttackDamage", UnitStat::AttackDamage},
        {"AttackRadius", UnitStat::AttackRadius},
        {"AttackCooldown", UnitStat::AttackCooldown},
        {"KillReward", UnitStat::KillReward},
        {"PhysicalVulnerability", UnitStat::PhysicalVulnerability},
        {"PiercingVulnerability", UnitStat::PiercingVulnerability},
        {"MagicVulnerability", UnitStat::MagicVulnerability},
        {"SiegeVulnerability", UnitStat::SiegeVulnerability},
        {"ProjectileSpeed", UnitStat::ProjectileSpeed},
        {"ProjectileRotSpeed", UnitStat::ProjectileRotSpeed},
    };
    for (const auto& [statName, stat] : stats) {
        // The match is exact and case-sensitive, so "hp" does not find HP.
        if (statName == name) return stat;
    }
    // The view is copied into a string because the message is built by string concatenation.
    throw std::runtime_error("No unit stat is called \"" + std::string(name) + "\"");
}
