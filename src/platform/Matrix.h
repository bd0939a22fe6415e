#pragma once

#include "platform/Rect.h"

// An affine transform: (x, y) lands at (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Matrix Translation(Vec2 by) { return {1, 0, 0, 1, by.x, by.y}; }
    static constexpr Matrix Scaling(double by) { return {by, 0, 0, by, 0, 0}; }

    constexpr bool operator==(const Matrix&) const = default;

    // The transform that applies `inner` first and then this one.
    constexpr Matrix operator*(const Matrix& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    constexpr Vec2 Origin() const { return {tx, ty}; }
    constexpr double Determinant() const { return a * d - b * c; }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The upright box around the transformed rectangle.
    Rect Apply(const Rect& r) const {
        return Rect::Around(Apply(r.Centre()), std::abs(a) * r.width + std::abs(c) * r.height,
                            std::abs(b) * r.width + std::abs(d) * r.height);
    }

    // A transform that flattens the plane has no inverse; only its translation is undone.
    constexpr Matrix Inverse() const {
        const double det = Determinant();
        if (det == 0) return Translation(-Origin());
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
};
