/*
 * Measures lines and builds new ones for the brushes: evenly spaced, rounded, wobbled, or widened
 * into polygons. The functions keep no state and return fresh lines, so they can be chained, as
 * when a line is divided, wobbled and then given a width by Band. Polygons are closed implicitly;
 * Closed repeats the first point where a stroke must come full circle. Closed, Resampled and
 * Divided need at least one point.
 */
#include "Geometry.h"

#include "Dice.h"

namespace paint {

bool Shape::Contains(Point point) const {
    return Encloses(outline, point) &&
           std::ranges::none_of(holes, [&](const Line& hole) { return Encloses(hole, point); });
}

Box BoundsOf(const Line& line) {
    // An empty line has no extremes to find, so it gives a box of zeros.
    if (line.empty()) return {};
    const auto [left, right] = std::ranges::minmax(line, {}, &Point::x);
    const auto [top, bottom] = std::ranges::minmax(line, {}, &Point::y);
    return {left.x, top.y, right.x, bottom.y};
}

double LengthOf(const Line& line) {
    double length = 0;
    for (size_t i = 1; i < line.size(); ++i) length += (line[i] - line[i - 1]).Length();
    return length;
}

// Counts the sides that a ray to the right crosses; an odd count is inside. Comparing with > on
// both ends counts a shared corner once and skips level sides, so the division is never by zero.
bool Encloses(const Line& polygon, Point point) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i], b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

Point Heading(const Line& line, size_t index) {
    return (line[std::min(index + 1, line.size() - 1)] - line[index ? index - 1 : 0]).Unit();
}

// Keys {1, 3, 2} at t 0.75 give place 1.5, halfway from 3 to 2, so 2.5. At t 1 the min keeps the
// second index in range. There must be at least one key.
double Ramp(const std::vector<double>& keys, double t) {
    const double place = Clamp01(t) * double(keys.size() - 1);
    const size_t key = size_t(place);
    return std::lerp(keys[key], keys[std::min(key + 1, keys.size() - 1)], place - double(key));
}

Line Moved(Line line, Point by) {
    for (Point& point : line) point = point + by;
    return line;
}

Line Closed(Line polygon) {
    polygon.push_back(polygon.front());
    return polygon;
}

Line Between(Line out, const Line& back) {
    out.insert(out.end(), back.rbegin(), back.rend());
    return out;
}

Line Resampled(const Line& line, double spacing) {
    const double length = LengthOf(line);
    // Stretches the spacing to fit a whole number of strides: a length of 100 at 30 gives 3
    // strides of 33.3.
    const double stride = length / std::max(1.0, std::round(length / spacing));
    Line even{line.front()};
    double ahead = stride;
    for (size_t i = 1; i < line.size() && stride > 0; ++i) {
        const double side = (line[i] - line[i - 1]).Length();
        // `ahead` is the distance from the start of this side to the next point, and the rest
        // carries over the corner. The tolerance stops a point at the very end from doubling the
        // last one.
        for (; ahead < side - 1e-6; ahead += stride) even.push_back(Mix(line[i - 1], line[i], ahead / side));
        ahead -= side;
    }
    even.push_back(line.back());
    return even;
}

Line Divided(const Line& line, double spacing) {
    Line fine{line.front()};
    for (size_t i = 1; i < line.size(); ++i) {
        // A side of 20 at spacing 9 becomes 3 pieces. A side without length gives none, which
        // drops repeated points.
        const double pieces = std::ceil((line[i] - line[i - 1]).Length() / spacing);
        for (double piece = 1; piece <= pieces; ++piece)
            fine.push_back(Mix(line[i - 1], line[i], piece / pieces));
    }
    return fine;
}

Line Rounded(Line line, bool closed, double radius, int passes) {
    for (; passes > 0; --passes, radius /= 2) {
        Line cut;
        if (!closed) cut.push_back(line.front());
        for (size_t i = 0; i + (closed ? 0 : 1) < line.size(); ++i) {
            const Point a = line[i], b = line[(i + 1) % line.size()];
            // Cuts at most a quarter off each end of a side, so the two cuts cannot meet: a side
            // of 40 with radius 8 loses a fifth at each end.
            const double share = std::min(0.25, radius / std::max((b - a).Length(), 1e-9));
            cut.push_back(Mix(a, b, share));
            cut.push_back(Mix(b, a, share));
        }
        if (!closed) cut.push_back(line.back());
        line = std::move(cut);
    }
    return line;
}

Line Wobbled(Line line, double amount, double wavelength) {
    for (Point& point : line) {
        const Point at = point * (1 / wavelength);
        // The second sample is taken elsewhere in the noise, so x and y do not move in step. Equal
        // points get equal pushes, and lines that share a point stay joined.
        point = point + Point{Noise(at), Noise(at + Point{71.3, 19.7})} * amount;
    }
    return line;
}

Line Band(const Line& spine, const std::function<double(double)>& width) {
    Line one, other;
    for (size_t i = 0; i < spine.size(); ++i) {
        const Point aside = Heading(spine, i).Across() * (width(double(i) / double(spine.size() - 1)) / 2);
        one.push_back(spine[i] - aside);
        other.push_back(spine[i] + aside);
    }
    return Between(one, other);
}

Line Bow(Point from, Point to, Point pull) {
    constexpr int PIECES = 8;
    Line bow;
    for (int i = 0; i <= PIECES; ++i) {
        const double t = double(i) / PIECES;
        // The factor is 0 at both ends and 1 in the middle, where the bow is off by the whole of
        // `pull`.
        bow.push_back(Mix(from, to, t) + pull * (4 * t * (1 - t)));
    }
    return bow;
}

Line Ellipse(Point centre, double radiusX, double radiusY, int sides) {
    Line ring;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2 * PI * i / sides;
        ring.push_back(centre + Point{std::cos(angle) * radiusX, std::sin(angle) * radiusY});
    }
    return ring;
}

Line Arch(Point foot, double width, double height) {
    constexpr int PIECES = 24;
    // A doorway lower than half its width gets a flattened head. At 32 by 42 the rise is 16, and
    // the sides stand straight for 26.
    const double radius = width / 2, rise = std::min(radius, height);
    Line arch{foot + Point{-radius, 0}};
    for (int i = 0; i <= PIECES; ++i) {
        const double angle = PI * i / PIECES;
        arch.push_back(foot + Point{-std::cos(angle) * radius, rise - height - std::sin(angle) * rise});
    }
    arch.push_back(foot + Point{radius, 0});
    return arch;
}

}  // namespace paint
