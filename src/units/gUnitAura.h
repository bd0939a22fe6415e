#pragma once

#include <vector>

#include "core/Constants.h"
#include "units/UnitStat.h"

class gUnit;
class gUnitStatsModifier;

// Keeps a modifier, and a circle at its feet, on every unit of the chosen parties near its owner. It is
// refreshed only when the owner thinks.
class gUnitAura {
public:
    // The parties are gAuraDesc's, seen from the owner, whose own party must be set by now.
    void Init(gUnit& owner, double radius, UnitStat stat, double fraction, int parties);
    void Update();
    void Destroy();

private:
    struct Affected {
        gUnit* Unit;
        gUnitStatsModifier* Modifier;
    };

    void Affect(gUnit& unit);
    static void Release(const Affected& affected);

    gUnit* m_owner = nullptr;
    double m_radius = 0;
    UnitStat m_paramName = UnitStat::Speed;
    double m_modifier = 0;
    PartyMask m_affectedParties = PARTY_NONE;
    std::vector<Affected> m_affectedUnits;
};
