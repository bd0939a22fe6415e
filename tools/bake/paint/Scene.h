#pragma once

#include <set>

#include "Layout.h"
#include "Library.h"

namespace paint {

// One battlefield while it is painted: its sources, and what its steps have noted for the later ones and for
// the cutting of overlays.
struct Scene {
    Layout layout;  // empty for an illustration
    Library library;

    std::set<std::pair<std::string, std::string>> groundedLinks;  // each under both orders of its nodes
    std::set<std::string> framedDoorways;
    std::set<size_t> footedSpots;

    std::multimap<std::string, Shape> covers;  // by overlay: walls that hide whoever is inside
    std::vector<Line> openings;                // doors and windows, through which they are seen
    std::map<std::string, Canvas> pictures;    // scenery painted apart from the background
};

}  // namespace paint
