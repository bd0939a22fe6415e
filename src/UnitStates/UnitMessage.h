#pragma once

#include <functional>
#include <string>
#include <variant>

#include "core/Constants.h"
#include "platform/Vec2.h"

class gPathEdge;
class gUnit;

// A push, in pixels a step, and the factor by which it dies away each step.
struct ThrowForce {
    Vec2 Force;
    double Damping = 0;
};

// A place on the path graph.
struct EdgePoint {
    Vec2 Point;
    gPathEdge* Edge = nullptr;
};

using SkillEffect = std::function<void(gUnit&)>;

// Something that a unit is told. It is handled at once, inside the sender's call; MessageId says which
// payload goes with which message.
struct UnitMessage {
    using Payload =
        std::variant<std::monostate, gUnit*, std::string, double, Vec2, ThrowForce, EdgePoint, SkillEffect>;

    MessageId Id;
    Payload Data = {};

    template <class T>
    const T& Get() const {
        return std::get<T>(Data);
    }
};
