// Built things: coursed stone, arches, battlements and boarding.
#include "Brushes.h"

namespace paint {
namespace {

// How far the polygon reaches to the left and right at a height.
std::pair<double, double> SpanAt(const Line& polygon, double y) {
    // Collects the points where the sides cross this height and takes their extremes, so gaps
    // between them are ignored. If nothing crosses, both ends are 0, which is why FillMasonry
    // keeps its height 1 px within the box.
    Line crossings;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i], b = polygon[j];
        if ((a.y > y) != (b.y > y)) crossings.push_back(Mix(a, b, (y - a.y) / (b.y - a.y)));
    }
    const Box box = BoundsOf(crossings);
    return {box.left, box.right};
}

}  // namespace

// Needs four corners in the order top left, top right, bottom right, bottom left, because the
// shading goes by index. `line` sets how strongly edges and outline show: the outline's opacity
// goes from 0.15 at 0 to 0.85 at 1.
void Block(Step& step, const Line& corners, const Palette& pots, double tone, double line) {
    Line worn = corners;
    for (Point& corner : worn) corner = corner + step.dice.Scatter(0.6, 0.6);
    const Point centre = BoundsOf(worn).Centre();
    const auto inset = [&](size_t corner) { return worn[corner] + (centre - worn[corner]).Unit() * 2; };
    const Line stone = Rounded(worn, true, step.dice.Range(1, 2.6), 2);
    step.canvas.Fill(stone, pots.Tone(tone));
    // Corners 1, 2, 3 follow the right and bottom edges, which lie in shade; 3, 0, 1 below follow
    // the left and top, which catch the light.
    step.canvas.Brush({inset(1), inset(2), inset(3)}, 2.2, pots.Tone(tone - 0.6).Thinned(0.3 + line * 0.4));
    step.canvas.Brush({inset(3), inset(0), inset(1)}, 1.3, pots.Tone(tone + 0.8).Thinned(0.25 + line * 0.5));
    step.canvas.Stroke(Closed(stone), 0.8, pots.Tone(-1.2 - line * 0.7).Thinned(0.15 + line * 0.7));
}

void FillMasonry(Step& step, const Shape& shape) {
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const Box box = BoundsOf(shape.outline);
    const double size = step.Number("size", 14), length = size * step.Number("stretch", 1.9);
    const double round = step.Number("round", 0);
    // A dark ground under the stones, which shows as joints where their worn corners do not meet.
    // It fills the whole box; nothing here cuts the work to the shape.
    step.canvas.Fill(box.Corners(), pots.Tone(-0.6));

    // Starts two stones above the box, since on a round wall every course is pushed down, by up to
    // `round` in the middle.
    for (double top = box.top - size * 2, bottom = 0; top < box.bottom; top = bottom) {
        bottom = top + size * dice.Range(0.8, 1.25);
        // On a round wall the stones crowd towards the edges, and the courses dip in the middle.
        const auto [left, right] =
            round > 0 ? SpanAt(shape.outline, std::clamp(bottom, box.top + 1, box.bottom - 1))
                      : std::pair{box.left, box.right};
        const double middle = (left + right) / 2, radius = (right - left) / 2 + 3;
        // A round wall is laid out along its arc, a quarter turn to each side: a radius of 50
        // gives a reach of 78.5.
        const double reach = round > 0 ? radius * PI / 2 : radius;
        const auto place = [&](double along, double y) {
            if (round <= 0) return Point{middle + along, y + 1.5 * Noise({along / 90, y / 40})};
            // Distance along the arc becomes an angle and then a sideways position. At radius 50,
            // a stone 20 long is about 19.5 px wide from the middle on, but only 4 px at the edge.
            const double angle = std::clamp(along / radius, -PI / 2, PI / 2);
            return Point{middle + radius * std::sin(angle), y + round * std::cos(angle)};
        };
        // Each course begins up to one stone length early at random, so upright joints do not line
        // up from course to course.
        for (double from = -reach - dice.Range(0, length), to = 0; from < reach; from = to) {
            to = from + length * dice.Range(0.6, 1.4);
            const Line corners{place(from, top), place(to, top), place(to, bottom), place(from, bottom)};
            const Point at = BoundsOf(corners).Centre();
            double tone = 0.22 * Noise(at, 70) + dice.Spread(dice.Chance(0.14) ? 0.5 : 0.16);
            // Light falls on the round wall from the left: the term peaks at 0.4 some 37 degrees
            // left of the middle, and sinks to about -1.2 at the right edge.
            if (round > 0)
                tone += 1.25 * std::cos(std::clamp(from / radius, -PI / 2, PI / 2) * 0.85 + 0.55) - 0.85;
            const Palette tinted =
                step.Has("tint")
                    ? pots.Tinted(step.Paint("tint"), 0.15 + 0.4 * Noise(at, 110) + dice.Spread(0.2))
                    : pots;
            // The pen picks out patches of stones and leaves the rest to the brush.
            Block(step, corners, tinted, tone,
                  step.Number("relief", 0.8) * Clamp01(0.4 + 0.7 * Noise(at, 55) + dice.Spread(0.2)));
            if (dice.Chance(0.12)) {
                const Point chip = at + dice.Scatter(length / 4, size / 4);
                step.canvas.Brush({chip, chip + dice.Scatter(3, 2), chip + dice.Scatter(5, 4)}, 0.9,
                                  pots.Tone(-1.3).Thinned(0.6));
            }
        }
    }
    // One streak for each 3500 square pixels or part of that: a box of 200 by 100 gets 6.
    for (double stain = 0; stain < box.Width() * box.Height() / 3500; ++stain) {
        const Point at = dice.Within(box);
        step.canvas.Brush({at, at + Point{0, dice.Range(20, 90)}}, dice.Range(3, 12),
                          pots.Tone(-1.2).Thinned(0.11));
    }
}

void FillBoards(Step& step, const Shape& shape) {
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const Box box = BoundsOf(shape.outline);
    // `reach` is half the diagonal, so the boards still cover the box at any lean: 200 by 150
    // gives 125.
    const double size = step.Number("size", 12), reach = Point{box.Width(), box.Height()}.Length() / 2;
    step.canvas.Placed(box.Centre(), {1, 1}, step.Number("lean", 0) * PI / 180, [&] {
        for (double left = -reach, right = 0; left < reach; left = right) {
            right = left + size * dice.Range(0.8, 1.25);
            for (double top = -reach - dice.Range(0, size * 9), bottom = 0; top < reach; top = bottom) {
                bottom = top + size * dice.Range(7, 13);
                const Box board{left, top, right, bottom};
                Block(step, board.Corners(), pots, dice.Spread(0.35), 0.7);
                for (int grain = 0; grain < 4; ++grain) {
                    // A grain line is three sizes long and starts at least that far above the
                    // bottom, so it ends on its board. The shortest board is seven sizes, which
                    // leaves room.
                    const Point at = dice.Within({left + 2, top, right - 2, bottom - size * 3});
                    step.canvas.Brush(Bow(at, at + Point{0, size * 3}, {dice.Spread(1), 0}), 0.8,
                                      pots.shade.Thinned(0.6));
                }
                for (const double y : {top + 4, bottom - 4})
                    step.canvas.Fill(Ellipse({board.Centre().x, y}, 1, 1, 8), pots.ink);
            }
        }
    });
}

void ArchStones(Step& step, const Line& arch, double thickness, const Palette& pots) {
    const Line joints = Resampled(arch, thickness * 0.95);
    for (size_t i = 0; i + 1 < joints.size(); ++i) {
        // The middle stone stands out furthest and the others alternate. With an even number of
        // stones, it is the one just past the middle: the sixth of 10.
        const double depth = thickness * (i == (joints.size() - 1) / 2 ? 1.4 : i % 2 ? 0.9 : 1.1);
        const auto outer = [&](size_t joint) {
            // Outward is against Across only when the arch runs from its left foot over the top to
            // the right, as Arch gives it; the other direction would lay the stones inside the
            // opening.
            return joints[joint] - Heading(joints, joint).Across() * depth;
        };
        Block(step, {outer(i), outer(i + 1), joints[i + 1], joints[i]}, pots, 0.3 + step.dice.Spread(0.25),
              0.9);
    }
}

void PaintMerlons(Step& step) {
    const Palette pots = step.Pots();
    const double size = step.Number("size", 14);
    for (const Line& line : step.Lines("along")) {
        Line joints = Resampled(line, size);
        // An even number of joints means an odd number of stones, so that both ends carry a
        // merlon. With 11 joints the length is divided by 11 instead, which gives 11 stones.
        if (joints.size() % 2) joints = Resampled(line, LengthOf(line) / double(joints.size()));
        // Block lights a stone by the order of its corners, so the line must run from left to
        // right.
        if (joints.front().x > joints.back().x) std::ranges::reverse(joints);
        for (size_t i = 0; i + 1 < joints.size(); ++i) {
            // Lays one stone between two joints; `low` and `high` are heights above the line in
            // units of `size`, and `spill` widens it on both sides.
            const auto course = [&](double low, double high, double spill, double tone) {
                const Point left = joints[i] - Point{spill, 0}, right = joints[i + 1] + Point{spill, 0};
                Block(step,
                      {left - Point{0, high * size}, right - Point{0, high * size},
                       right - Point{0, low * size}, left - Point{0, low * size}},
                      pots, tone + step.dice.Spread(0.2), 0.85);
            };
            course(0, 0.6, 0, 0);
            // Odd places are the gaps. "ruin" is the chance that a merlon is missing; its low
            // course remains.
            if (i % 2 || step.dice.Chance(step.Number("ruin", 0))) continue;
            course(0.6, 1.3, 1, 0.15);
            // The cap starts a little below the top of the merlon, so no gap shows between them.
            course(1.25, 1.55, 2, 0.6);
        }
    }
}

}  // namespace paint
