// Water, lying and falling; with other colours, lava.
#include "Brushes.h"

namespace paint {

void PaintWater(Step& step) {
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const Shape shape = step.Region();
    const Box box = BoundsOf(shape.outline);
    step.canvas.Within(shape, [&] {
        // The fill covers the whole bounding box, and so do the ripples below; Within is what
        // keeps them to the shape.
        step.canvas.Fill(
            box.Corners(),
            Gradient{{0, box.top}, {0, box.bottom}, {pots.Tone(0.35), pots.Tone(-0.2), pots.shade}});
        // One ripple for each 170 units of area: a box of 340 by 100 gets 200. A box without area
        // gets none, so the division by its height below is not reached.
        for (double ripple = 0; ripple < box.Width() * box.Height() / 170; ++ripple) {
            const Point at = dice.Within(box);
            const double near = (at.y - box.top) / box.Height();
            // "near" grows from 0 at the top to 1 at the bottom, where ripples are up to 2.4 times
            // as long and twice as wide.
            const Point half{dice.Range(5, 22) * (1 + near * 1.4), 0};
            const bool glint = dice.Chance(0.26 + 0.3 * Noise({at.x / 90, at.y / 14}) - near * 0.2);
            step.canvas.Brush(
                Wobbled(Divided({at - half, at + half}, 4), 0.6 + near * 1.4, 13),
                (glint ? 1.1 : dice.Range(2, 4)) * (1 + near),
                glint ? pots.light.Thinned(0.8) : pots.Tone(dice.Spread(0.5) - near * 0.7).Thinned(0.5));
        }
        step.canvas.Stroke(Wobbled(Divided(Closed(shape.outline), 4), 1.5, 9), 3,
                           pots.light.Thinned(step.Number("line", 0.7)));
    });
}

void PaintFall(Step& step) {
    Canvas& canvas = step.canvas;
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const Line spine = Resampled(Rounded(step.Points("along"), false), 4);
    const std::vector<double> widths = step.Numbers("width", 1);
    const Line sheet = Wobbled(Band(spine, [&](double t) { return Ramp(widths, t); }), 1.5, 16);
    const double last = double(spine.size() - 1);

    canvas.Atop([&] { canvas.Soft({sheet}, {2, 0}, 7, pots.ink.Thinned(0.45)); });
    canvas.Fill(sheet, Gradient{spine.front(), spine.back(), {pots.Tone(-0.5), pots.base, pots.Tone(0.5)}});
    // "last" counts the steps between the spine's points, so 50 steps and a foot 44 wide give 100
    // strands.
    for (double strand = 0; strand < last * widths.back() / 22; ++strand) {
        const double across = dice.Spread(0.5), start = dice.Range(-6, last);
        Line line;
        // A strand may start up to 6 points above the head; the limits of 0 and "last" keep the
        // index on the spine, and such a strand just comes out shorter.
        for (double i = std::max(0.0, std::floor(start)), end = std::min(last, start + dice.Range(7, 24));
             i <= end; ++i)
            line.push_back(spine[size_t(i)] +
                           Heading(spine, size_t(i)).Across() * (across * Ramp(widths, i / last)));
        canvas.Brush(line, dice.Range(0.8, 3.4),
                     pots.Tone(dice.Chance(0.6) ? 1 : dice.Range(-1, 0)).Thinned(0.7));
    }

    const double foam = widths.back() * step.Number("foam", 1);
    // A "foam" of 0 leaves the fall without a splash.
    if (foam <= 0) return;
    canvas.Glow(spine.back() - Point{0, foam * 0.2}, foam * 1.9, foam * 1.3, pots.light.Thinned(0.7));
    for (int puff = 0; puff < 60; ++puff) {
        // Puffs shrink away from the middle: with a foam of 100 the radius is 3 to 12 at the
        // centre and 0.5 to 2 at the edges.
        const double across = dice.Spread(1),
                     radius = std::min(foam, 50.0) * dice.Range(0.05, 0.2) * (1.2 - std::abs(across));
        const Point at =
            spine.back() + Point{across * foam * 0.85, -dice.Range(0, foam * 0.25) * (1 - std::abs(across))};
        canvas.Fill(Ellipse(at + Point{0.6, 1}, radius, radius, 14), pots.Tone(0.2));
        canvas.Fill(Ellipse(at, radius * 0.9, radius * 0.85, 14), pots.light);
        canvas.Fill(Ellipse(at + Point{across * foam * 0.3, -dice.Range(0, foam * 0.5)}, 0.8, 0.8, 6),
                    pots.light);
    }
}

}  // namespace paint
