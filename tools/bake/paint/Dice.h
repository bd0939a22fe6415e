#pragma once

#include <cstdint>
#include <random>

#include "Geometry.h"

namespace paint {

// Chance for one step of a painting. Each step has dice of its own, so that editing it leaves the others as
// they were.
class Dice {
public:
    explicit Dice(uint32_t seed) : m_engine(seed) {}

    uint32_t Seed() { return uint32_t(m_engine()); }
    double Range(double low, double high) { return std::lerp(low, high, double(Seed()) / 4294967296.0); }
    double Spread(double reach) { return Range(-reach, reach); }
    Point Scatter(double reachX, double reachY) { return {Spread(reachX), Spread(reachY)}; }
    Point Within(const Box& box) { return {Range(box.left, box.right), Range(box.top, box.bottom)}; }
    bool Chance(double odds) { return Range(0, 1) < odds; }
    const auto& Pick(const auto& items) { return items[Seed() % items.size()]; }

private:
    std::mt19937 m_engine;
};

// Smooth noise from -1 to 1 with features about one unit across.
inline double Noise(Point at) {
    const double cellX = std::floor(at.x), cellY = std::floor(at.y);
    const auto corner = [&](int right, int down) {
        uint32_t bits =
            uint32_t(int(cellX) + right) * 0x9e3779b1U ^ uint32_t(int(cellY) + down) * 0x85ebca6bU;
        bits = (bits ^ bits >> 15) * 0x2c1b3c6dU;
        bits = (bits ^ bits >> 13) * 0x297a2d39U;
        return double(bits >> 8) / 8388608.0 - 1;
    };
    const auto ease = [](double t) { return t * t * (3 - 2 * t); };
    const double u = ease(at.x - cellX), v = ease(at.y - cellY);
    const double above = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * u;
    const double below = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * u;
    return above + (below - above) * v;
}

inline double Noise(Point at, double wavelength) {
    return Noise(at * (1 / wavelength));
}

}  // namespace paint
