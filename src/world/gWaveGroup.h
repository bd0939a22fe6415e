#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Constants.h"

// The parameter "Riders" of a group of giants: "limb,node,node,count,first x,x step,unit[,unit...]". The
// riders sit on the link of the limb from the one node to the other.
struct gRiders {
    // Nothing for a text without a seat, its three numbers and a unit.
    static std::optional<gRiders> Read(std::string_view text);

    std::string LimbName;
    std::string NodeName1;
    std::string NodeName2;
    int UnitCount = 0;
    double StartX = 0;
    double UnitDistanceX = 0;
    std::vector<std::string> UnitNames;  // the last one fills the remaining seats
};

// A file of enemies of one type, who enter one behind another and follow one path.
struct gWaveGroup {
    static constexpr const char* RIDERS = "Riders";

    struct CustomParam {
        std::string Name;
        std::string Value;
    };

    WaveKind WaveType = WAVE_NORMAL;
    std::string UnitType;
    int UnitCount = 0;
    double StartingOffset = 0;  // Extra room in the queue before the first unit.
    double MinUnitDistance = 0;
    double RandomUnitDistance = 0;
    std::vector<std::string> WaypointNames;  // The entry node comes first.
    std::vector<CustomParam> CustomParams;

    // The value of the last parameter "Riders", or null.
    const std::string* RidersText() const {
        const std::string* text = nullptr;
        for (const CustomParam& param : CustomParams) {
            if (param.Name == RIDERS) text = &param.Value;
        }
        return text;
    }

    // Where the group and its path were written, for faults found after the document is closed. Empty for
    // a group made in code.
    std::string Place;
    std::string PathName;
};
