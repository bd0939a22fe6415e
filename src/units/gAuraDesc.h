#pragma once

#include <string>

#include "units/UnitStat.h"

// One hero aura at one leadership level: the stat that it changes, by what fraction of the base value, and
// on whom.
struct gAuraDesc {
    // Seen from the aura's owner; these are not the battle's party flags.
    static constexpr int PARTY_ALLY = 1;
    static constexpr int PARTY_ENEMY = 2;

    std::string Name;
    int Level = 0;
    std::string Description;
    UnitStat ParameterName = UnitStat::Speed;
    double Modifier = 0;
    int AffectedParties = 0;
};
