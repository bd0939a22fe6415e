// Natural stone: cliffs are heaps of chiselled boulders, earth is strata and pebbles.
#include "Brushes.h"

namespace paint {
namespace {

// Draws in the corners that stick out, so that the rocks at the edge of a mass make its silhouette.
Line KeptInside(Line outline, Point centre, const Shape& shape) {
    // The test is made at 90 percent of the way out, so a corner may still poke slightly past the
    // shape. Nine pulls of 0.87 leave at least 28 percent of the original reach, which bounds the
    // loop even when the centre itself lies outside.
    for (Point& corner : outline)
        for (int tries = 0; tries < 9 && !shape.Contains(Mix(centre, corner, 0.9)); ++tries)
            corner = Mix(centre, corner, 0.87);
    return outline;
}

void Weather(Step& step, const Line& face, const Palette& pots, double tone) {
    Dice& dice = step.dice;
    const Box box = BoundsOf(face);
    const double area = box.Width() * box.Height();
    // The number of attempts follows the area of the bounding box: 1300 square pixels give 10. A
    // mark with either end outside the face is dropped rather than moved, so slanted or narrow
    // faces end up with fewer.
    for (double mark = 0; mark < area / 130; ++mark) {
        const Point at = dice.Within(box), reach = Point{dice.Range(2, 9), 0}.Turned(dice.Spread(0.2) - 0.1);
        if (!Encloses(face, at - reach) || !Encloses(face, at + reach)) continue;
        if (dice.Chance(0.65)) {
            step.canvas.Brush({at - reach, at + reach}, dice.Range(2, 6),
                              pots.Tone(tone + dice.Spread(0.55)).Thinned(0.35));
        } else {
            // A nick is a dark line with a light one a pixel below it, which reads as a lit lower
            // lip. The light line must go first so that the dark one stays whole.
            const Line nick{at - reach, at + dice.Scatter(1, 1), at + reach};
            step.canvas.Brush(Moved(nick, {0, 1}), 0.9, pots.Tone(tone + 0.7).Thinned(0.6));
            step.canvas.Brush(nick, 0.9, pots.Tone(tone - 1.1).Thinned(0.6));
        }
    }
    // The patch is rolled before the chance is tested, so its rolls are used up either way. Flecks
    // are tested one by one, and a patch near the rim simply loses those that fall outside.
    if (const Point patch = dice.Within(box); dice.Chance(0.6)) {
        const Colour lichen = pots.Tone(tone + (dice.Chance(0.5) ? 0.8 : -0.9)).Thinned(0.55);
        for (int fleck = 0; fleck < 9; ++fleck)
            if (const Point at = patch + dice.Scatter(7, 5); Encloses(face, at))
                step.canvas.Fill(Ellipse(at, dice.Range(0.5, 1.5), dice.Range(0.4, 1), 8), lichen);
    }
    if (area > 500 && dice.Chance(0.45)) {
        // The crack starts at a corner and runs 60 to 110 percent of the way to the middle, so it
        // may end just beyond it. Adding the kink at one point and subtracting it at the next
        // gives the zigzag.
        const Point start = dice.Pick(face), end = Mix(start, box.Centre(), dice.Range(0.6, 1.1));
        const Point kink = dice.Scatter(3, 3);
        step.canvas.Brush({start, Mix(start, end, 0.35) + kink, Mix(start, end, 0.6) - kink, end}, 1,
                          pots.Tone(-1.4).Thinned(0.6));
    }
}

// Moss, snow or sand that lies on the upper sides of a rock.
void Cap(Step& step, const Line& outline) {
    const Palette pots = step.Pots("cap");
    Line top;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point a = outline[i], b = outline[(i + 1) % outline.size()];
        // On a clockwise outline the upper sides are those that run to the right, here within
        // about 53 degrees of level. An anticlockwise outline would get its cap on the underside.
        if ((b - a).Unit().x > 0.6) top.insert(top.end(), {a, b});
    }
    if (LengthOf(top) < 8) return;
    // The loop starts at an arbitrary corner, so sides may be collected out of order. Sorting by x
    // turns them into one line from left to right.
    std::ranges::sort(top, {}, &Point::x);
    top = Resampled(Rounded(top, false), 2.5);
    Line hem = top;
    // A quarter of the length up to 10 pixels: a top 24 long gets a depth of 6, and from 40 on it
    // stays at 10.
    const double depth = std::min(10.0, LengthOf(top) * 0.25);
    // The sine is zero at both ends, so the hem meets the top there, and the root makes it drop
    // quickly to a full, blunt shape. The abs matters because rounding can leave the sine of PI
    // just below zero.
    for (size_t i = 0; i < hem.size(); ++i)
        hem[i].y += std::sqrt(std::abs(std::sin(PI * double(i) / double(hem.size() - 1)))) * depth *
                    (0.8 + 0.5 * Noise(hem[i], 5) + step.dice.Spread(0.2));
    const Line cap = Between(Wobbled(Moved(top, {0, -1.8}), 1, 4), hem);
    step.canvas.Fill(Moved(cap, {0.4, 1.4}), pots.Tone(-1.2).Thinned(0.7));
    step.canvas.Fill(cap, pots.base);
    step.canvas.Brush(Moved(top, {-0.5, 0.4}), 2.4, pots.Tone(0.8));
}

}  // namespace

// Returns exactly eight corners. Boulder addresses them by number and relies on the clockwise
// order, so neither may change on its own.
Line BoulderOutline(Dice& dice, Point centre, double width, double height) {
    // A box with its corners knocked off unevenly, clockwise from the top left.
    const auto cut = [&] { return dice.Range(0.12, 0.62); };
    // Braced lists are evaluated from left to right, which fixes the order of the rolls.
    // Reordering the corners would change the rocks drawn from the same dice.
    const Line unit{{-1, -1 + cut() * 0.7},
                    {-1 + cut(), -1 + dice.Range(0, 0.2)},
                    {1 - cut(), -1 + dice.Range(0, 0.25)},
                    {1, -1 + cut()},
                    {dice.Range(0.75, 1.05), 1 - cut()},
                    {1 - cut() - 0.2, 1},
                    {-1 + cut(), 1},
                    {-dice.Range(0.8, 1.1), 1 - cut() * 1.4}};
    Line outline;
    for (Point corner : unit) outline.push_back(centre + Point{corner.x * width / 2, corner.y * height / 2});
    return outline;
}

// Paints one rock from back to front: cast shadow, body, side facets, front face, wear,
// highlights, ink and perhaps a cap. The outline must be clockwise with at least eight corners, as
// the strokes below index up to 7. `relief` scales the contrast of the shading and the strength of
// the lines.
void Boulder(Step& step, const Line& outline, const Palette& pots, double tone, double relief) {
    Canvas& canvas = step.canvas;
    Dice& dice = step.dice;
    const Box box = BoundsOf(outline);
    const double bulk = std::min(box.Width(), box.Height());
    const Line worn = Rounded(outline, true, 2, 2);
    canvas.Fill(Moved(worn, Point{0.13, 0.12} * bulk), pots.Tone(-1.35).Thinned(0.34 * relief));
    canvas.Fill(worn, pots.Tone(tone - 0.2));

    // The face towards the eye, and a facet from each of its sides out to the outline.
    Line face;
    for (Point corner : outline) {
        const Point inward = (box.Centre() - corner).Unit();
        // Corners right of the centre have a negative inward.x and may be drawn in by up to 0.42
        // of the bulk instead of 0.26, so the right-hand facets tend to be broader.
        face.push_back(corner + inward * (bulk * dice.Range(0.1, inward.x < 0 ? 0.42 : 0.26)));
    }
    Line shadowSide;
    for (size_t i = 0; i < outline.size(); ++i) {
        const size_t next = (i + 1) % outline.size();
        // Subtracting the next corner from this one makes Across() point out of a clockwise
        // outline. Swapping the two would light the facets from the opposite side.
        const double lit = (outline[i] - outline[next]).Across().Unit().Dot(TO_LIGHT);
        canvas.Fill({outline[i], outline[next], face[next], face[i]},
                    pots.Tone(tone + (lit * 0.95 - 0.08) * relief));
        // Corners 2 to 7 run down the right side, along the bottom and up the left. They get the
        // heavy ink line, while the top receives a thinner one further down.
        if (i >= 2) shadowSide.push_back(outline[i]);
    }
    canvas.Fill(Rounded(face, true, 1.5, 1),
                Gradient{{box.left, box.top},
                         {box.Centre().x, box.bottom},
                         {pots.Tone(tone + 0.3 * relief), pots.Tone(tone - 0.4 * relief)}});
    Weather(step, face, pots, tone);
    canvas.Brush({face[7], face[0], face[1], face[2]}, 1.1, pots.Tone(tone + 1).Thinned(0.6 * relief));
    canvas.Brush(Wobbled(Divided(shadowSide, 4), 0.6, 7), 0.8 + relief * 1.25,
                 pots.ink.Thinned(0.85 * relief));
    canvas.Brush({outline[7], outline[0], outline[1], outline[2], outline[3]}, 0.9,
                 pots.ink.Thinned(0.5 * relief));
    // Broad noise shifts the chance by place, so capped rocks gather in areas: at a noise of 0.5
    // the default 0.3 becomes 0.45.
    if (step.Has("cap") && dice.Chance(step.Number("capped", 0.3) * (1 + Noise(box.Centre(), 120))))
        Cap(step, outline);
}

void FillCrag(Step& step, const Shape& shape) {
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const double width = step.Number("size", 44), height = width * step.Number("stretch", 1.5);
    const double lean = step.Number("lean", 0) * PI / 180, hang = step.Number("hang", 0);
    const Box box = BoundsOf(shape.outline);
    // A dark ground goes down first, so any gap left between the rocks reads as a deep crevice.
    step.canvas.Fill(box.Corners(), pots.Tone(-0.7));

    struct Rock {
        Point centre;
        double scale;
        double order;
    };
    std::vector<Rock> rocks;
    // The grid is tighter than the rocks so that they overlap: by default they are 44 by 66 and
    // stand about 27 by 36 apart, before scattering. It runs half a rock past the box because the
    // scatter can bring a centre back inside.
    for (double y = box.top; y < box.bottom + height / 2; y += height * 0.55) {
        for (double x = box.left; x < box.right + width / 2; x += width * 0.62) {
            const Point centre = Point{x, y} + dice.Scatter(width * 0.3, height * 0.28);
            if (!shape.Contains(centre)) continue;
            // Great slabs and rubble keep to their own neighbourhoods, and the slabs bury their neighbours.
            const bool slab = dice.Chance(0.1 + 0.1 * Noise(centre, width * 4));
            const double scale = slab ? dice.Range(1.45, 2) : dice.Range(0.65, 1.35);
            // Rocks are painted in ascending order, so lower ones normally cover those above. A
            // positive hang reverses this and the upper rocks overlap the lower. Slabs gain a
            // whole height, which puts them over their neighbours.
            const double order =
                (hang > 0 ? -centre.y : centre.y) + height * (slab ? 1.0 : dice.Spread(0.35));
            rocks.push_back({centre, scale, order});
        }
    }
    std::ranges::stable_sort(rocks, {}, &Rock::order);

    for (const Rock& rock : rocks) {
        Line outline =
            BoulderOutline(dice, {}, width * rock.scale * dice.Range(0.85, 1.2), height * rock.scale);
        const double tilt =
            lean + dice.Spread(0.07) + 0.12 * Noise(rock.centre, 170) * std::min(1.0, height / width);
        for (Point& corner : outline) {
            // Only corners below the centre are narrowed: with a hang of 0.5 the foot keeps 65
            // percent of its width. It has to precede the turn, since corner.y is measured on the
            // upright rock.
            corner.x *= 1 - hang * Clamp01(corner.y / (height * rock.scale / 2)) * 0.7;
            corner = rock.centre + corner.Turned(tilt);
        }
        // The noise is stretched far more across than down, so tints form wide, shallow bands that
        // run through many rocks, like strata.
        const double band = Noise({rock.centre.x / 420, rock.centre.y / (height * 1.2)});
        const Palette tinted =
            step.Has("tint") ? pots.Tinted(step.Paint("tint"), 0.3 + 0.45 * band + dice.Spread(0.12)) : pots;
        Boulder(step, KeptInside(outline, rock.centre, shape), tinted,
                0.3 * Noise(rock.centre, width * 3) + dice.Spread(0.14),
                step.Number("relief", 1) * dice.Range(0.65, 1.15));
    }
}

void FillEarth(Step& step, const Shape& shape) {
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const Box box = BoundsOf(shape.outline);
    const double size = step.Number("size", 12), area = box.Width() * box.Height();
    step.canvas.Fill(box.Corners(), pots.base);
    // The count follows the area, about 100 seams for 70000 square pixels. `half` extends to both
    // sides of the point, so a seam is 30 to 160 pixels long.
    for (double seam = 0; seam < area / 700; ++seam) {
        const Point at = dice.Within(box),
                    half = Point{dice.Range(15, 80), 0}.Turned(step.Number("lean", 0) * PI / 180);
        const Line line = Wobbled(Divided({at - half, at + half}, 6), 9, 110);
        const bool fine = dice.Chance(0.3);
        step.canvas.Brush(line, fine ? 1 : dice.Range(3, 13),
                          pots.Tone(fine ? -1 : dice.Spread(0.9)).Thinned(0.45));
    }
    const Palette stone = step.Has("stone") ? step.Pots("stone") : pots;
    for (double pebble = 0; pebble < area / 1100 * step.Number("stones", 1); ++pebble) {
        // Mostly small pebbles with an occasional large one: at the default size of 12, they are
        // 4.2 to 12 pixels wide, or 18 to 31 for about one in seven.
        const double width = size * (dice.Chance(0.15) ? dice.Range(1.5, 2.6) : dice.Range(0.35, 1));
        Boulder(step, BoulderOutline(dice, dice.Within(box), width, width * 0.68), stone, dice.Spread(0.3),
                0.8);
    }
}

void PaintStone(Step& step) {
    const double width = step.Roll("width", 20), height = step.Roll("height", width * 0.65);
    const Point foot = step.At();
    step.canvas.Glow(foot + Point{width * 0.1, 0}, width * 0.9, width * 0.22, step.Pots().ink.Thinned(0.6));
    // Built around the origin, so that y is measured from the foot and can steer the widening
    // below. The lowest corners reach 0.05 of the height under the foot, which beds the stone into
    // the ground.
    Line outline = BoulderOutline(step.dice, {0, -height * 0.45}, width, height);
    // Width grows towards the ground: the factor is about 1.12 at the bottom, where y is 0.05 of
    // the height, and 0.67 at -0.95, the highest a corner can be.
    for (Point& corner : outline)
        corner = foot + Point{corner.x * (1.1 + corner.y / height * 0.45), corner.y};
    Boulder(step, outline, step.Pots(), 0.15, 1);
}

}  // namespace paint
