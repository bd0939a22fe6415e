#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/Constants.h"

// One tower type: its clips, prices and garrison, level by level. The data bank keeps the base records, and
// towers read the profile's copies, which include the upgrades bought. Inside an upgrade record the numbers
// are per-cent changes instead, read with the upgrade.
class gTowerDesc {
public:
    // The size of the garrison once the tower has reached that level.
    int GetTotalUnitsOnLevel(int level) const;
    void Copy(const gTowerDesc& other) { *this = other; }

    std::string Name;
    double BuildTime = 0;
    double UpgradeTime = 0;
    std::string UnitName;
    double AttackRadius = 0;
    std::optional<double> RespawnDelay;  // Without one, lost units never come back.
    std::array<std::string, NUM_TOWER_LEVELS> Sprites;
    std::array<int, NUM_TOWER_LEVELS> Cost{};
    std::array<int, NUM_TOWER_LEVELS> NumUnits{};  // How many each level adds.
};
