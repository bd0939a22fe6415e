// Everything that grows: crowns of leaves, trees, pines, creepers and grass.
#include "Brushes.h"

namespace paint {
namespace {

// Strings leaf-sized bows round an ellipse 0.78 as high as it is wide, with noise pushing the rim
// in and out. For a radius of 30 and a leaf of 6 each bow spans 0.14 to 0.28 radians, so there are
// some 23 to 45 of them. The cap of 0.9 gives even a tiny clump at least five.
Line LeafyRim(Dice& dice, Point centre, double radius, double leaf) {
    Line rim;
    const auto at = [&](double angle) {
        const Point out{std::cos(angle), std::sin(angle) * 0.78};
        return centre + out * (radius * (1 + 0.16 * Noise(centre + out * 1.7)));
    };
    for (double angle = 0, next = 0; angle < 2 * PI; angle = next) {
        // Cutting the last bow at the full turn makes the rim end where it began.
        next = std::min(angle + std::min(0.9, leaf / radius) * dice.Range(0.7, 1.4), 2 * PI);
        const Line lobe =
            Bow(at(angle), at(next),
                (at(angle) - at(next)).Across() * dice.Range(0.25, 0.5) + Point{0, leaf * 0.12});
        rim.insert(rim.end(), lobe.begin(), lobe.end());
    }
    return rim;
}

// The radius is the horizontal one, before the rim's noise; LeafyRim flattens the height.
struct Clump {
    Point centre;
    double radius;
};

// Clumps of leaves as one crown: one line round them all, each lit by its place in the whole.
void Crown(Step& step, std::vector<Clump> clumps) {
    // The box below needs a first clump.
    if (clumps.empty()) return;
    Canvas& canvas = step.canvas;
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const double leaf = step.Number("leaf", 6);
    // Lowest first, so that higher clumps are painted over lower ones.
    std::ranges::stable_sort(clumps, {}, [](const Clump& clump) { return -clump.centre.y; });
    Line centres;
    std::vector<Line> rims;
    // The outlines are drawn before any filling, so the fills hide the lines between clumps and
    // leave the one round the crown. The rims are kept because LeafyRim rolls dice, and a second
    // call would give a different edge.
    for (const Clump& clump : clumps) {
        centres.push_back(clump.centre);
        rims.push_back(LeafyRim(dice, clump.centre, clump.radius, leaf));
        canvas.Stroke(Closed(rims.back()), 1.6, pots.Tone(-1.7));
    }
    // Growing the box keeps its width and height above zero for a single clump, as both are
    // divided by below.
    const Box box = BoundsOf(centres).Grown(clumps.front().radius / 2);
    for (size_t i = 0; i < clumps.size(); ++i) {
        const auto [centre, radius] = clumps[i];
        const Point place = centre - box.Centre();
        const double tone =
            Point{place.x / box.Width(), place.y / box.Height()}.Dot(TO_LIGHT) * 1.2 + dice.Spread(0.15);
        // Three fills model the clump, each smaller, brighter and shifted further towards the
        // light. For a tone of 0 they come out at -0.75, -0.1 and 0.38.
        canvas.Fill(rims[i], pots.Tone(tone * 0.6 - 0.75));
        canvas.Fill(LeafyRim(dice, centre + TO_LIGHT * (radius * 0.2), radius * 0.8, leaf),
                    pots.Tone(tone - 0.1));
        canvas.Fill(LeafyRim(dice, centre + TO_LIGHT * (radius * 0.42), radius * 0.46, leaf * 0.8),
                    pots.Tone(tone + 0.38));
        // Leaves follow the clump's area: a radius of 18 with a leaf of 6 gives 9 * 1.6 = 14.4, so
        // 15 leaves. They point outwards with a downward pull, and those towards the light are
        // brighter.
        for (double dab = 0; dab < radius * radius / (leaf * leaf) * 1.6; ++dab) {
            const Point out = Point{dice.Range(0.2, 1), 0}.Turned(dice.Spread(PI));
            const Point at = centre + Point{out.x, out.y * 0.78} * radius;
            Leaf(canvas, at, (out + Point{0, 0.7}).Unit() * (leaf * dice.Range(0.6, 1)),
                 pots.Tone(tone + 0.15 + out.Dot(TO_LIGHT) * 0.75));
            if (step.Has("flowers") && dice.Chance(0.3))
                canvas.Fill(Ellipse(at, leaf * 0.22, leaf * 0.2, 8), dice.Pick(step.Colours("flowers")));
        }
    }
}

}  // namespace

// Two bows with opposite bellies from stalk to tip enclose the leaf, so `reach` sets its length,
// direction and breadth together.
void Leaf(Canvas& canvas, Point stalk, Point reach, Colour colour) {
    const Point belly = reach.Across() * 0.25;
    canvas.Fill(Between(Bow(stalk, stalk + reach, belly), Bow(stalk, stalk + reach, belly * -1)), colour);
}

// Five blades fan out from nearly one root, leaning up to 0.6 radians either way before the dice
// add their part. Height is positive although the blades grow towards smaller y.
void Tuft(Step& step, Point root, double height, Colour colour) {
    for (int blade = -2; blade <= 2; ++blade) {
        const Point base = root + Point{blade * 0.9, 0};
        const Point tip =
            base + Point{0, -height * step.dice.Range(0.5, 1)}.Turned(blade * 0.3 + step.dice.Spread(0.2));
        const Point bend{-blade * height * 0.05, 0};
        step.canvas.Fill(Between(Bow(base - Point{0.8, 0}, tip, bend), Bow(base + Point{0.8, 0}, tip, bend)),
                         colour);
    }
}

// Sets clumps on a grid and shakes each one; a size of 16 gives columns 16 apart and rows 12
// apart. The region is tested after the shaking, so centres stay inside while leaves may reach
// past the edge.
void PaintFoliage(Step& step) {
    const Shape region = step.Region();
    const Box box = BoundsOf(region.outline);
    const double size = step.Number("size", 16);
    std::vector<Clump> clumps;
    for (double y = box.top + size * 0.3; y < box.bottom; y += size * 0.75)
        for (double x = box.left + size * 0.3; x < box.right; x += size)
            if (const Point at = Point{x, y} + step.dice.Scatter(size * 0.4, size * 0.3); region.Contains(at))
                clumps.push_back({at, size * step.dice.Range(0.7, 1.25)});
    Crown(step, clumps);
}

// Everything is a share of the height. At 100 the trunk forks 36 up, the crown centres 68 up and
// the default spread is 42.
void PaintTree(Step& step) {
    Canvas& canvas = step.canvas;
    Dice& dice = step.dice;
    const Palette bark = step.Pots("wood");
    const Point foot = step.At();
    const double height = step.Roll("height", 90), spread = height * step.Number("spread", 0.42);
    const Point fork = foot + Point{dice.Spread(height * 0.08), -height * 0.36};
    const Point heart{fork.x + dice.Spread(height * 0.05), foot.y - height * 0.68};

    std::vector<std::pair<Line, std::vector<double>>> boughs{
        {Bow(foot, fork, {dice.Spread(height * 0.04), 0}), {0.2, 0.11, 0.09, 0.08, 0.08, 0.08}}};
    // The boughs start a little below the fork, inside the trunk, which hides the joints.
    for (const double side : {-0.75, -0.2, 0.3, 0.8})
        boughs.push_back(
            {Bow(Mix(fork, foot, 0.12), heart + Point{side * spread, std::abs(side) * height * 0.1},
                 {side * height * 0.04, height * 0.03}),
             {0.06, 0.035, 0.015}});
    // Paints the trunk and boughs in one colour per pass. Finishing each pass before the next
    // keeps ink lines out of the joints. The first pass is 1.6 wider, leaving 0.8 of ink on each
    // side, and later ones are narrower and shifted left to model the light.
    const auto wood = [&](double thickness, double extra, double shift, Colour colour) {
        for (const auto& bough : boughs)
            canvas.Fill(Band(Moved(bough.first, {shift * height, 0}),
                             [&](double t) { return Ramp(bough.second, t) * height * thickness + extra; }),
                        colour);
    };
    canvas.Glow(foot, spread, spread * 0.14, bark.ink.Thinned(0.4));
    wood(1, 1.6, 0, bark.ink);
    wood(1, 0, 0, bark.shade);
    wood(0.6, 0, -0.012, bark.base);
    wood(0.16, 0, -0.02, bark.Tone(0.7));

    std::vector<Clump> clumps;
    constexpr int CLUMPS = 17;
    constexpr double GOLDEN_ANGLE = 2.39996;
    // Turning by the golden angle while the distance grows with the square root spreads the clumps
    // evenly over a disc, from 0.17 out to 0.99 of its radius before the scatter.
    for (int i = 0; i < CLUMPS; ++i) {
        const Point out =
            Point{std::sqrt((i + 0.5) / CLUMPS), 0}.Turned(i * GOLDEN_ANGLE) + dice.Scatter(0.14, 0.14);
        // Limiting the downward part to 0.6 flattens the underside of the crown, and lower clumps
        // are pushed outwards to make it broader there.
        clumps.push_back(
            {heart + Point{out.x * spread * (1 + out.y * 0.25), std::min(out.y, 0.6) * height * 0.26},
             spread * dice.Range(0.28, 0.42)});
    }
    Crown(step, clumps);
}

void PaintPine(Step& step) {
    Canvas& canvas = step.canvas;
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const Point foot = step.At();
    const double height = step.Roll("height", 90), lean = dice.Spread(0.04);
    canvas.Stroke({foot, foot - Point{0, height * 0.3}}, height * 0.055, pots.ink);
    constexpr int TIERS = 6;
    // Tiers go from the bottom up, each overlapping the one below. At a height of 100 and the
    // default spread, the first has its hem 13 up, its peak 43 up and a half width of 27; the last
    // has 81, 100 and 7.
    for (int tier = 0; tier < TIERS; ++tier) {
        const double up = double(tier) / TIERS, half = height * step.Number("spread", 0.27) * (1 - up * 0.88);
        const Point hem = foot + Point{lean, -1} * (height * (0.13 + up * 0.82));
        const Point peak = hem + Point{lean, -1} * (height * (0.3 - up * 0.13));
        // Outlines one tier between two shares of its half width, -1 being the left end and 1 the
        // right. `drop` is how far it comes down from peak to hem. Odd teeth are raised and even
        // ones lowered, and the dice differ per call, so the layers' edges do not run parallel.
        const auto skirt = [&](double from, double to, double drop) {
            Line line = Bow(peak, Mix(peak, hem + Point{from * half, 0}, drop), {half * 0.1, half * 0.06});
            for (int tooth = 1; tooth < 8; ++tooth) {
                const Point at =
                    hem + Point{std::lerp(from, to, tooth / 8.0) * half,
                                height * (tooth % 2 ? -0.015 : 0.03) + dice.Spread(height * 0.008)};
                line.push_back(Mix(peak, at, drop));
            }
            return Between(
                line, Bow(peak, Mix(peak, hem + Point{to * half, 0}, drop), {-half * 0.1 * to, half * 0.06}));
        };
        canvas.Inked(skirt(-1, 1, 1), pots.Tone(-0.8 + up * 0.3), pots.Tone(-1.6));
        canvas.Fill(skirt(-0.95, 0.25, 0.95), pots.Tone(up * 0.4 - 0.1));
        // Snow stops at 0.8 of the way down, so the green hem shows beneath it.
        canvas.Fill(step.Has("snow") ? skirt(-1.02, 0.7, 0.8) : skirt(-0.92, -0.3, 0.85),
                    step.Has("snow") ? step.Paint("snow") : pots.Tone(0.4 + up * 0.4));
    }
}

// A leaf size of 0 gives bare strands: no shadow, no leaves, and a tone that varies from strand to
// strand.
void PaintVines(Step& step) {
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const double leaf = step.Number("leaf", 5);
    for (const Line& line : step.Lines("along")) {
        for (Point root : Resampled(line, step.Number("every", 12))) {
            root.x += dice.Spread(4);
            const double length = step.Roll("length", 50) * dice.Range(0.3, 1);
            const Line stem = Wobbled(Divided({root, root + Point{dice.Spread(4), length}}, 3), 3, 17);
            if (leaf > 0)
                step.canvas.Atop([&] {
                    step.canvas.Brush(Moved(stem, {2.5, 2}), leaf + 1, pots.ink.Thinned(0.2));
                });
            const double width = step.Number("width", 1.3);
            // Tapers from 1.2 to 0.2 of the width, so 1.3 runs from 1.56 to 0.26.
            step.canvas.Fill(Band(stem, [&](double t) { return width * (1.2 - t); }),
                             pots.Tone(leaf > 0 ? -1.2 : dice.Range(-1, 0)));
            // Leaves alternate sides and shrink down the stem, from 6.25 to a little over 3.25 for
            // a leaf of 5. Each has a larger dark one beneath it that serves as its outline.
            for (size_t i = 0; i < stem.size() && leaf > 0; ++i) {
                const double size = leaf * (1.25 - 0.6 * double(i) / double(stem.size()));
                const Point reach = Point{0, size}.Turned((i % 2 ? 1 : -1) * dice.Range(0.4, 1.3));
                Leaf(step.canvas, stem[i] + Point{0.3, 0.7}, reach * 1.15, pots.Tone(-1.5));
                Leaf(step.canvas, stem[i], reach, pots.Tone(dice.Range(-0.5, 0.8)));
            }
        }
    }
}

}  // namespace paint
