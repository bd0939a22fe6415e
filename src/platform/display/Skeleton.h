#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Pose.h"

// The joints of a clip while it is being read. It turns poses that are relative to a joint's carrier into
// poses in the clip's own coordinates, which is all that playback needs.
class Skeleton {
public:
    struct Joint {
        std::string name;
        std::string carrierName;  // empty: carried by the clip itself
        Pose rest;                // its position is in the clip's coordinates until Connect()
        std::optional<std::size_t> carrier{};
    };

    // Two joints that turn so that a third lands on a target.
    struct Reach {
        std::size_t upper, lower, end, target;
        double bend;
    };

    std::size_t Add(Joint joint);
    void Add(const Reach& reach) { m_reaches.push_back(reach); }

    // Looks up every carrier and makes rest positions relative to it. Called once all joints are there.
    void Connect();

    // An unknown name is an error.
    std::size_t IndexOf(std::string_view name) const;

    std::vector<Pose> RestPoses() const;
    std::vector<Pose> Solve(std::vector<Pose> poses) const;

private:
    Matrix ClipMatrix(const std::vector<Pose>& poses, std::size_t joint) const;
    void Bend(std::vector<Pose>& poses, const Reach& reach) const;

    std::vector<Joint> m_joints;
    std::vector<Reach> m_reaches;
};
