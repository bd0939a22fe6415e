#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace paint {

constexpr double PI = std::numbers::pi;

// A position or a direction in game pixels, y downwards.
struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    double Dot(Point other) const { return x * other.x + y * other.y; }
    double Length() const { return std::sqrt(Dot(*this)); }
    Point Unit() const { return *this * (1 / std::max(Length(), 1e-9)); }
    // A quarter turn clockwise on screen: right becomes down.
    Point Across() const { return {-y, x}; }
    Point Turned(double angle) const { return *this * std::cos(angle) + Across() * std::sin(angle); }
};

// Every painting is lit from the upper left.
constexpr Point TO_LIGHT{-0.6, -0.8};

inline Point Mix(Point a, Point b, double t) {
    return a + (b - a) * t;
}
inline double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// A run of points: an open stroke or, where it is filled, a polygon.
using Line = std::vector<Point>;

struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    Point Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    Box Grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
    Line Corners() const { return {{left, top}, {right, top}, {right, bottom}, {left, bottom}}; }
};

// A polygon with others cut out of it. A hole may reach beyond the outline.
struct Shape {
    Line outline;
    std::vector<Line> holes = {};

    bool Contains(Point point) const;
};

Box BoundsOf(const Line& line);
double LengthOf(const Line& line);
bool Encloses(const Line& polygon, Point point);
// The unit direction of a line at one of its points.
Point Heading(const Line& line, size_t index);
// The value at t (0 to 1) of evenly spaced keys.
double Ramp(const std::vector<double>& keys, double t);

Line Moved(Line line, Point by);

Line Closed(Line polygon);
// One line out and the other back, as a polygon.
Line Between(Line out, const Line& back);
// Points at even distances of about `spacing`.
Line Resampled(const Line& line, double spacing);
// Adds points so that no side is longer than `spacing`; corners stay.
Line Divided(const Line& line, double spacing);
// Cuts every corner, by at most `radius`, `passes` times.
Line Rounded(Line line, bool closed, double radius = 1e9, int passes = 3);
// Pushes each point aside by smooth noise of the given wavelength.
Line Wobbled(Line line, double amount, double wavelength);
// The polygon about a spine, of the width that `width` gives for each t from 0 to 1.
Line Band(const Line& spine, const std::function<double(double)>& width);
Line Bow(Point from, Point to, Point pull);
Line Ellipse(Point centre, double radiusX, double radiusY, int sides = 28);
// A round-headed opening, from its left foot over the top to its right foot.
Line Arch(Point foot, double width, double height);

}  // namespace paint
