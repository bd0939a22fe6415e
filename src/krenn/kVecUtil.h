#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "platform/Vec2.h"

// Directions, segments and text readers for vectors. Helpers for physics bodies are in kPhysics.h.
namespace kVecUtil {

inline constexpr double EPS = 0.0001;

// The unit vector from the first point towards the second; zero when they are the same.
inline Vec2 DirVec2(double x1, double y1, double x2, double y2) {
    return Vec2{x2 - x1, y2 - y1}.Normalized();
}

void RotateVecInDeg(Vec2& v, double degrees);

// The point of segment a1-a2 that is closest to segment b1-b2.
Vec2 GetClosestPointOnLine1(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2);

// The closest points of p1-p2 and p3-p4; nothing if either is too short or they are parallel.
std::optional<std::pair<Vec2, Vec2>> LineLineClosestPoints(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4);

// The squared distance from p to segment a-b.
double PointToLineDistanceSq(Vec2 a, Vec2 b, Vec2 p);

// Reads "x,y". With fewer than two pieces it returns false and leaves the vector alone.
bool ReadVector2(Vec2& v, std::string_view text);
inline bool ReadBoolean(std::string_view text) {
    return text == "true";
}

}  // namespace kVecUtil
