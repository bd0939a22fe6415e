/*
 * Converts between a pose and its matrix, where a, b is the image of the x axis and c, d that of
 * the y axis.
 */
#include "platform/display/Pose.h"

#include <numbers>

namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;

// Sheds the dust of trigonometry, so that what never moves does not look as if it did.
double Tidy(double value) {
    return std::round(value * 1e9) / 1e9;
}

}  // namespace

Matrix Pose::GetMatrix() const {
    const Vec2 xAxis = Vec2::FromAngle(rotation * RADIANS_PER_DEGREE) * scaleX;
    const Vec2 yAxis = Vec2::FromAngle((rotation + skew) * RADIANS_PER_DEGREE).Perpendicular() * scaleY;
    return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, x, y};
}

void Pose::SetMatrix(const Matrix& matrix) {
    const double mirror = matrix.Determinant() < 0 ? -1 : 1;
    // For a = -1 and d = 1 the flip gives scaleX -1 and rotation 0 instead of a half turn.
    const Vec2 xAxis = Vec2{matrix.a, matrix.b} * mirror;
    const Vec2 yAxisTurnedBack{matrix.d, -matrix.c};
    x = Tidy(matrix.tx);
    y = Tidy(matrix.ty);
    scaleX = Tidy(xAxis.Length() * mirror);
    scaleY = Tidy(yAxisTurnedBack.Length());
    rotation = Tidy(xAxis.Angle() / RADIANS_PER_DEGREE);
    // Brings the difference to within half a turn: -170 less 170 is -340, which becomes 20.
    skew = Tidy(std::remainder(yAxisTurnedBack.Angle() / RADIANS_PER_DEGREE - rotation, 360));
}
