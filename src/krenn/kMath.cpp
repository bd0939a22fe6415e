/*
 * Draws random numbers from a range and finds the shorter way round between two angles.
 */
#include "krenn/kMath.h"

#include "platform/Random.h"

namespace kMath {
namespace {

double ShortestTurn(double from, double to, double fullTurn) {
    const double direct = to - from;
    // From 350 to 10 degrees, direct is -340 and roundabout 20, so 20 wins. On a tie the direct
    // turn is kept.
    const double roundabout = direct <= 0 ? direct + fullTurn : direct - fullTurn;
    return std::abs(direct) <= std::abs(roundabout) ? direct : roundabout;
}

}  // namespace

double RandomRange(double a, double b) {
    return a + Random::Next() * (b - a);
}

double CalcMinAngle(double from, double to) {
    return ShortestTurn(from, to, RAD360);
}

double CalcMinDeg(double from, double to) {
    return ShortestTurn(from, to, 360);
}

}  // namespace kMath
