#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Pictures of clips for looking at art.
struct ContactSheet {
    std::vector<std::string> names;
    std::vector<std::string> labels;  // empty: all of them
    bool bMarkers = false;
    bool bLineUp = false;  // only first frames, side by side
    double zoom = 0;       // 0: to suit each clip's size
    int posesPerLabel = 4;
    std::string background = "#b9c4b4";

    // Shows each clip at game size, and enlarged at each label and between.
    void Save(const std::filesystem::path& file) const;
};
