#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Constants.h"

// A file of enemies of one type, who enter one behind another and follow one path.
struct gWaveGroup {
    struct CustomParam {
        std::string Name;
        std::string Value;
    };

    static WaveKind WaveTypeNamesToInt(std::string_view name) {
        if (name == WAVE_MOB_NAME) return WAVE_MOB;
        return name == WAVE_RUSH_NAME ? WAVE_RUSH : WAVE_NORMAL;
    }

    WaveKind WaveType = WAVE_NORMAL;
    std::string UnitType;
    int UnitCount = 0;
    double StartingOffset = 0;  // Extra room in the queue before the first unit.
    double MinUnitDistance = 0;
    double RandomUnitDistance = 0;
    std::vector<std::string> WaypointNames;  // The entry node comes first.
    std::vector<CustomParam> CustomParams;

    // Where the group and its path were written, for faults found after the document is closed. Empty for
    // a group made in code.
    std::string Place;
    std::string PathName;
};
