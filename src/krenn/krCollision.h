#pragma once

#include "platform/Matrix.h"

// A 2 x 2 matrix by rows.
struct Mat22 {
    Vec2 row1{1, 0};
    Vec2 row2{0, 1};

    // The rows become the axes of a rectangle turned by the angle, so MulV carries an offset into those axes.
    void SetAngle(double radians) {
        row1 = Vec2::FromAngle(radians);
        row2 = row1.Perpendicular();
    }

    Mat22 Transpose() const { return {{row1.x, row2.x}, {row1.y, row2.y}}; }
    Vec2 MulV(Vec2 v) const { return {row1.Dot(v), row2.Dot(v)}; }
    Mat22 MulM(const Mat22& m) const { return {m.Transpose().MulV(row1), m.Transpose().MulV(row2)}; }
};

// Overlap tests. Circles that only touch something do not overlap it; a point on an edge is inside.
namespace krCollision {

bool TestCircleOrientedRect(Vec2 circle, double radius, Vec2 centre, Vec2 halfSize, const Mat22& axes);
bool TestCircleCircle(Vec2 centre1, double radius1, Vec2 centre2, double radius2);

// The rectangle's axes are those of the transform, which must only turn and mirror.
bool PointInsideOrientedRect(Vec2 point, Vec2 centre, Vec2 halfSize, const Matrix& transform);

}  // namespace krCollision
