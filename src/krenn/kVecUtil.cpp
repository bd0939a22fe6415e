/*
 * Rotates vectors, relates points and segments, and parses "x,y" text. The segment functions share
 * one method: they express a point on a segment as a fraction of its length and hold that fraction
 * between 0 and 1. They work on plain values and keep no state.
 */
#include "krenn/kVecUtil.h"

#include <algorithm>

#include "krenn/kMath.h"
#include "platform/Numbers.h"

namespace kVecUtil {
namespace {

constexpr double NEARLY_ZERO = 0.00001;

bool IsTooShort(Vec2 segment) {
    return std::abs(segment.x) < EPS && std::abs(segment.y) < EPS;
}

// A blank piece counts as 0 and one that is no number as NaN. ReadVector2 returns true for both,
// so " ,5" reads as (0, 5).
double ReadComponent(std::string_view text) {
    return Trim(text).empty() ? 0 : ParseNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

void RotateVecInDeg(Vec2& v, double degrees) {
    v = v.RotatedRad(degrees * kMath::DEG2RAD);
}

// s runs along the first segment and t along the second. Both are kept as fractions until the end.
Vec2 GetClosestPointOnLine1(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
    const Vec2 u = a2 - a1;
    const Vec2 v = b2 - b1;
    const Vec2 w = a1 - b1;
    const double uu = u.Dot(u), uv = u.Dot(v), vv = v.Dot(v), uw = u.Dot(w), vw = v.Dot(w);
    const double denominator = uu * vv - uv * uv;

    struct Fraction {
        double over, under;
    };
    Fraction s{uv * vw - vv * uw, denominator};
    Fraction t{uu * vw - uv * uw, denominator};
    if (denominator < NEARLY_ZERO || s.over < 0) {
        s = {0, 1};
        t = {vw, vv};
    } else if (s.over > s.under) {
        s = {1, 1};
        t = {vw + uv, vv};
    }

    // Beyond an end of the second segment, what counts is the point nearest to that end.
    if (t.over < 0) {
        // For a segment from (0, 0) to (10, 0) and a second from (4, 3) to (4, 8), t is negative,
        // so b1 counts: -uw / uu is 40 / 100, which gives (4, 0).
        s = {std::clamp(-uw, 0.0, uu), uu};
    } else if (t.over > t.under) {
        s = {std::clamp(-uw + uv, 0.0, uu), uu};
    }
    // Returning a1 here also avoids 0 / 0 when the first segment has no length.
    return std::abs(s.over) < NEARLY_ZERO ? a1 : a1 + u * (s.over / s.under);
}

std::optional<std::pair<Vec2, Vec2>> LineLineClosestPoints(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    const Vec2 first = p2 - p1;
    const Vec2 second = p4 - p3;
    const Vec2 apart = p1 - p3;
    if (IsTooShort(first) || IsTooShort(second)) return std::nullopt;

    const double along = second.Dot(first);
    const double denominator = first.SqLength() * second.SqLength() - along * along;
    if (std::abs(denominator) < EPS) return std::nullopt;

    const double s = std::clamp(
        (apart.Dot(second) * along - apart.Dot(first) * second.SqLength()) / denominator, 0.0, 1.0);
    // Uses the s already clamped, so this is the point of p3-p4 nearest to the chosen point of
    // p1-p2.
    const double t = std::clamp((apart.Dot(second) + along * s) / second.SqLength(), 0.0, 1.0);
    return std::pair(p1 + first * s, p3 + second * t);
}

double PointToLineDistanceSq(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 segment = a == b ? Vec2{1, 1} : b - a;
    // For a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3 and becomes 1, so the result is 9 + 16
    // = 25.
    const double t = std::clamp((p - a).Dot(segment) / segment.SqLength(), 0.0, 1.0);
    return p.SqDistance(a + segment * t);
}

bool ReadVector2(Vec2& v, std::string_view text) {
    const auto pieces = Split(text, ',');
    if (pieces.size() < 2) return false;
    v = {ReadComponent(pieces[0]), ReadComponent(pieces[1])};
    return true;
}

}  // namespace kVecUtil
