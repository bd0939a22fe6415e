/*
 * Adds up what the levels reached so far bring to the garrison.
 */
#include "towers/gTowerDesc.h"

#include <algorithm>
#include <numeric>

int gTowerDesc::GetTotalUnitsOnLevel(int level) const {
    // Level -1 gives 0, and levels past the last give the full sum. Additions of 2, 1 and 1 make 3
    // at level 1.
    return std::accumulate(NumUnits.begin(), NumUnits.begin() + std::clamp(level + 1, 0, NUM_TOWER_LEVELS),
                           0);
}
