#pragma once

#include <cmath>

// A point or direction in the plane. y grows downwards, so a positive angle turns clockwise on the screen.
struct Vec2 {
    double x = 0;
    double y = 0;

    static Vec2 FromAngle(double radians) { return {std::cos(radians), std::sin(radians)}; }

    constexpr Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(double k) const { return {x * k, y * k}; }
    constexpr Vec2 operator/(double k) const { return {x / k, y / k}; }
    constexpr Vec2& operator+=(Vec2 v) { return *this = *this + v; }
    constexpr Vec2& operator-=(Vec2 v) { return *this = *this - v; }
    constexpr Vec2& operator*=(double k) { return *this = *this * k; }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr bool IsZero() const { return x == 0 && y == 0; }
    constexpr double Dot(Vec2 v) const { return x * v.x + y * v.y; }
    constexpr double Cross(Vec2 v) const { return x * v.y - y * v.x; }
    constexpr double SqLength() const { return Dot(*this); }
    constexpr double SqDistance(Vec2 v) const { return (v - *this).SqLength(); }
    double Length() const { return std::sqrt(SqLength()); }
    double Distance(Vec2 v) const { return (v - *this).Length(); }
    double Angle() const { return std::atan2(y, x); }

    // A quarter turn clockwise on the screen.
    constexpr Vec2 Perpendicular() const { return {-y, x}; }

    Vec2 RotatedRad(double radians) const {
        const Vec2 axis = FromAngle(radians);
        return {x * axis.x - y * axis.y, x * axis.y + y * axis.x};
    }

    // Scales to length 1 and returns the length it had. The zero vector stays zero.
    double Normalize() {
        const double length = Length();
        if (length > 0) *this = *this / length;
        return length;
    }

    Vec2 Normalized() const {
        Vec2 unit = *this;
        unit.Normalize();
        return unit;
    }
};
