#pragma once

#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "core/Constants.h"
#include "platform/Vec2.h"

class gPathEdge;
class gPathNode;
class gTowerDesc;
class gUnitDesc;

// The way along a list of waypoints, as marks at even distances, and how much of it a tower can reach.
class Road {
public:
    static constexpr double SPACING = 10;

    struct Mark {
        Vec2 Position;
        const gPathEdge* Edge;
        int Waypoint;  // the index of the one that lies ahead
    };
    // For each mark, the pixels of the rest of the road that each story reaches.
    using Cover = std::vector<std::array<double, MAX_TOWER_STORY>>;

    explicit Road(const std::vector<gPathNode*>& waypoints);

    const std::vector<Mark>& GetMarks() const { return m_marks; }
    std::size_t FindMark(Vec2 position, int waypoint) const;
    // Where one who walks on from a mark will be in that many seconds.
    std::size_t MarkAfter(std::size_t mark, const gUnitDesc& walker, double seconds) const;
    const Cover& GetCover(Vec2 towerFoot, const gTowerDesc& tower, bool bGiant) const;

private:
    std::vector<Mark> m_marks;
    mutable std::map<std::tuple<double, double, const gTowerDesc*, bool>, Cover> m_covers;
};
