// Sky, clouds, light and weather.
#include "Brushes.h"

namespace paint {
namespace {

// An ellipse whose rim is a row of smaller billows.
Line Billow(Dice& dice, Point centre, double radiusX, double radiusY) {
    // Each step turns 0.25 to 0.75 radians, so the rim gets between 9 and 26 lobes of uneven size.
    // A lobe bulges by 16 to 30 percent of its chord, which keeps small lobes shallow.
    Line rim;
    const auto at = [&](double angle) {
        return centre + Point{std::cos(angle) * radiusX, std::sin(angle) * radiusY};
    };
    for (double angle = 0, next = 0; angle < 2 * PI; angle = next) {
        // The cap at a full turn makes the last lobe end where the first began, so the outline
        // closes without overlapping itself.
        next = std::min(angle + dice.Range(0.25, 0.75), 2 * PI);
        const Line lobe = Bow(at(angle), at(next), (at(angle) - at(next)).Across() * dice.Range(0.16, 0.3));
        rim.insert(rim.end(), lobe.begin(), lobe.end());
    }
    return rim;
}

}  // namespace

void PaintSky(Step& step) {
    const Box box = step.canvas.Bounds();
    // Above and below this span the gradient keeps its end colours, since cairo pads a gradient by
    // default.
    const std::vector<double> span = step.Has("y") ? step.Numbers("y", 2) : std::vector{box.top, box.bottom};
    const std::vector<Colour> stops = step.Colours("colours", 2);
    step.canvas.Fill(box.Corners(), Gradient{{0, span[0]}, {0, span[1]}, stops});

    // Broad strokes carry each colour a little way into its neighbours.
    for (int stroke = 0; stroke < 260; ++stroke) {
        const Point at = step.dice.Within(box.Grown(50));
        // The height, shifted by up to 70 units, becomes a position among the stops. With three
        // stops over 0 to 400, a shifted height of 300 gives 0.75 * 2 = 1.5, halfway between stops
        // 1 and 2.
        const double place =
            Clamp01((at.y + step.dice.Spread(70) - span[0]) / (span[1] - span[0])) * double(stops.size() - 1);
        // At the very bottom the position equals the last index; the cap keeps stop + 1 in range
        // and the mix then takes the last colour whole. The subtraction is unsigned, so there must
        // be at least two stops.
        const size_t stop = std::min(size_t(place), stops.size() - 2);
        const Point half = Point{1, -0.06} * step.dice.Range(60, 220);
        step.canvas.Brush(Bow(at - half, at + half, {0, step.dice.Spread(6)}), step.dice.Range(6, 26),
                          Mix(stops[stop], stops[stop + 1], place - double(stop)).Thinned(0.22));
    }
}

void PaintCloud(Step& step) {
    Canvas& canvas = step.canvas;
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const Point foot = step.At();
    const double half = step.Roll("width", 200) / 2, height = step.Roll("height", half * 0.6);
    // The crown sits off centre by up to 0.3 of the half width, in the same units as `across`
    // below.
    const double summit = dice.Spread(0.3);
    const Box box{foot.x - half * 1.5, foot.y - height * 1.4, foot.x + half * 1.5, foot.y + height * 0.4};

    // The blends below act on everything already on the current sheet. On a layer of its own the
    // cloud can be shaded and erased without touching the sky behind it.
    canvas.Layer(box, 1, [&] {
        // Ranks of billows from the crown down, each lower and greyer than the one behind it.
        for (const double rank : {1.0, 0.66, 0.36}) {
            for (double across = -0.9; across < 0.9;) {
                // A bell curve round the summit: 1 at the crown and about 0.45 half a half-width
                // away, where a billow reaches some 54 percent of the crown's height.
                const double profile = std::exp(-3.2 * (across - summit) * (across - summit));
                const double top = height * rank * (0.16 + 0.84 * profile) * dice.Range(0.75, 1.05);
                // The cap at 150 stops tall clouds from growing huge billows. The floor of a tenth
                // of the height also keeps the step at the end of the loop from becoming so small
                // that the row hardly advances.
                const double radius = std::max(std::min(top, 150.0) * dice.Range(0.3, 0.48), height * 0.1);
                // Places the upper edge of the billow, before its lobes, exactly `top` above the
                // foot.
                const Point centre = foot + Point{across * half, radius - top};
                const Line billow = Billow(dice, centre, radius * 1.45, radius);
                // Higher ranks and billows further left are brighter: the back rank gives 0.25 in
                // the middle and 0.52 at the left end.
                const double lit = rank * 0.4 - 0.15 - across * 0.3;
                canvas.Within({billow}, [&] {
                    // The dark tone goes down first. The smaller, brighter billow is shifted
                    // towards the light, so a dark crescent is left on the far side.
                    canvas.Fill(billow, pots.Tone(lit - 0.62));
                    canvas.Fill(
                        Billow(dice, centre + TO_LIGHT * (radius * 0.45), radius * 1.35, radius * 0.95),
                        Gradient{centre + TO_LIGHT * radius,
                                 centre - TO_LIGHT * (radius * 0.7),
                                 {pots.Tone(lit + 1), pots.Tone(lit - 0.55)}});
                });
                // The flank of each billow is filled down to the base, so that no sky shows under it.
                canvas.With(CAIRO_OPERATOR_DEST_OVER, [&] {
                    canvas.Fill(Ellipse({centre.x, foot.y}, radius * 1.9, foot.y - centre.y + 1),
                                pots.Tone(-0.7));
                });
                across += radius / half * dice.Range(1.1, 1.9);
            }
        }
        // Darkens towards the base, but only where the cloud already has paint, so its outline
        // stays as it is.
        canvas.With(CAIRO_OPERATOR_ATOP, [&] {
            canvas.Fill(box.Corners(), Gradient{foot - Point{0, height * 0.4},
                                                foot,
                                                {pots.shade.Thinned(0), pots.shade.Thinned(0.7)}});
        });
        // Rubs the cloud out from nothing at 0.16 of its height to fully at the foot and below,
        // which also removes the lower halves of the flanks. The rectangle is grown past the
        // layer's own margin so that no rim survives.
        canvas.With(CAIRO_OPERATOR_DEST_OUT, [&] {
            canvas.Fill(box.Grown(4).Corners(),
                        Gradient{foot - Point{0, height * 0.16}, foot, {Colour{}.Thinned(0), Colour{}}});
        });
        // The wisps come after the rubbing out, or they would fade with the base that they are
        // meant to break up.
        for (int wisp = 0; wisp < 7; ++wisp) {
            const Point at = foot + Point{dice.Spread(half * 0.8), -height * dice.Range(0, 0.14)};
            const Point reach{half * dice.Range(0.25, 0.6), 0};
            canvas.Brush({at - reach, at + reach}, height * dice.Range(0.03, 0.07),
                         pots.Tone(dice.Range(-0.5, 0.7)).Thinned(0.55));
        }
    });
}

void PaintGlow(Step& step) {
    // One number gives a round glow, two give separate radii across and down.
    const std::vector<double> radii = step.Numbers("radius", 1);
    for (Point at : step.Has("at") ? step.Points("at") : Line{{}})
        step.canvas.Glow(at, radii.front(), radii.back(), step.Paint("colour"));
}

void PaintWash(Step& step) {
    const Shape shape = step.Region();
    const std::vector<Colour> stops = step.Colours("colours");
    // A blurred wash is one flat colour: only the first stop counts, and "along" is ignored.
    if (step.Has("blur")) return step.canvas.Soft(shape, {}, step.Number("blur"), stops.front());
    const Box box = BoundsOf(shape.outline);
    // Without an axis the colours run straight down the region's bounds; as both ends share an x,
    // its value makes no difference.
    const Line axis = step.Has("along") ? step.Points("along") : Line{{0, box.top}, {0, box.bottom}};
    step.canvas.Within(shape, [&] {
        step.canvas.Fill(box.Corners(), Gradient{axis.front(), axis.back(), stops});
    });
}

void PaintRays(Step& step) {
    const Point source = step.At();
    const Colour colour = step.Paint("colour");
    for (double ray = step.Number("count", 7); ray > 0; --ray) {
        // Length and angle are asked for again on each pass, so every ray can have its own.
        const Point reach = Point{step.Number("length"), 0}.Turned(step.Roll("angle", 55) * PI / 180) *
                            step.dice.Range(0.7, 1);
        const Point aside = reach.Across() * step.dice.Range(0.008, 0.04);
        step.canvas.Fill({source, source + reach + aside, source + reach - aside},
                         Gradient{source, source + reach, {colour, colour.Thinned(0.7), colour.Thinned(0)}});
    }
}

void PaintSpecks(Step& step) {
    const Shape region = step.Region();
    const std::vector<Colour> colours = step.Colours("colours");
    // The count is of tries, not specks. Points falling in the bounds but outside the region are
    // dropped, so a region filling half its bounds keeps about 100 of 200, and the density does
    // not depend on its shape.
    for (double tries = step.Number("count"); tries > 0; --tries) {
        const Point at = step.dice.Within(BoundsOf(region.outline));
        if (!region.Contains(at)) continue;
        const double size = step.Roll("size", 1), halo = size * step.Number("halo", 0);
        const Colour colour = step.dice.Pick(colours).Thinned(step.dice.Range(0.4, 1));
        // The halo goes first so that the speck lies on top of it.
        if (halo > 0) step.canvas.Glow(at, halo, halo, colour.Thinned(0.45));
        step.canvas.Fill(Ellipse(at, size, size, 10), colour);
    }
}

void PaintStreaks(Step& step) {
    const Shape region = step.Region();
    const std::vector<Colour> colours = step.Colours("colours");
    for (double tries = step.Number("count"); tries > 0; --tries) {
        const Point at = step.dice.Within(BoundsOf(region.outline));
        // Only the middle of a streak is tested, so its ends may cross the edge of the region.
        if (!region.Contains(at)) continue;
        const Point half = Point{step.Roll("length", 60) / 2, 0}.Turned(step.Roll("angle", 0) * PI / 180);
        step.canvas.Brush(
            Bow(at - half, at + half, half.Across() * step.dice.Spread(step.Number("bend", 0.04))),
            step.Roll("width", 2), step.dice.Pick(colours).Thinned(step.dice.Range(0.4, 1)));
    }
}

}  // namespace paint
