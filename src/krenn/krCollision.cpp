/*
 * Tests overlap by carrying an offset into the rectangle's own axes and comparing it with the half
 * sizes, or by comparing the distance between centres with the radii.
 */
#include "krenn/krCollision.h"

#include <algorithm>

namespace krCollision {

bool TestCircleOrientedRect(Vec2 circle, double radius, Vec2 centre, Vec2 halfSize, const Mat22& axes) {
    const Vec2 offset = axes.MulV(circle - centre);
    // With half sizes 5 and 2, an offset of (8, 6) is (3, 4) beyond the edges: a radius of 5 only
    // touches, 6 overlaps.
    const Vec2 beyond{std::max(std::abs(offset.x) - halfSize.x, 0.0),
                      std::max(std::abs(offset.y) - halfSize.y, 0.0)};
    return beyond.SqLength() < radius * radius;
}

bool TestCircleCircle(Vec2 centre1, double radius1, Vec2 centre2, double radius2) {
    return centre1.Distance(centre2) < radius1 + radius2;
}

bool PointInsideOrientedRect(Vec2 point, Vec2 centre, Vec2 halfSize, const Matrix& transform) {
    const Vec2 offset = point - centre;
    return std::abs(offset.Dot({transform.a, transform.b})) <= halfSize.x &&
           std::abs(offset.Dot({transform.c, transform.d})) <= halfSize.y;
}

}  // namespace krCollision
