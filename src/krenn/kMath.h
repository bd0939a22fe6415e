#pragma once

#include <cmath>
#include <numbers>

// Random ranges, distances and angles. Angles grow clockwise on the screen; 0 points right.
namespace kMath {

inline constexpr double PI = std::numbers::pi;
inline constexpr double RAD360 = 2 * PI;
inline constexpr double RAD45 = PI / 4;
inline constexpr double RAD90 = PI / 2;
inline constexpr double DEG2RAD = PI / 180;
inline constexpr double RAD2DEG = 180 / PI;

// Uniform from `a`, which can be drawn, to `b`, which cannot.
double RandomRange(double a, double b);

constexpr double Squared(double x) {
    return x * x;
}
constexpr double SqDistance(double x1, double y1, double x2, double y2) {
    return Squared(x2 - x1) + Squared(y2 - y1);
}
inline double Distance(double x1, double y1, double x2, double y2) {
    return std::sqrt(SqDistance(x1, y1, x2, y2));
}
constexpr double DegToRad(double degrees) {
    return degrees / 180 * PI;
}
constexpr double RadToDeg(double radians) {
    return radians / PI * 180;
}

// Adds one turn to a negative angle; made for arc tangents.
constexpr double To360Rad(double radians) {
    return radians >= 0 ? radians : radians + RAD360;
}
constexpr double To360Deg(double degrees) {
    return degrees >= 0 ? degrees : degrees + 360;
}

// The shortest signed turn between two angles that lie within a turn of each other.
double CalcMinAngle(double from, double to);
double CalcMinDeg(double from, double to);

}  // namespace kMath
