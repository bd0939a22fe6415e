// The far planes: mountain ranges and rolling hills.
#include "Brushes.h"

namespace paint {
namespace {

Line Jagged(Dice& dice, Point from, Point to, double sag) {
    // Starts as two pieces with a bend 45 percent of the way along, lowered by `sag`. Three passes
    // split every piece in two, giving 16 pieces and 17 points.
    Line line{from, Mix(from, to, 0.45) + Point{0, sag}, to};
    for (int pass = 0; pass < 3; ++pass) {
        Line finer{line.front()};
        for (size_t i = 1; i < line.size(); ++i) {
            const Point side = line[i] - line[i - 1];
            // The sideways push is in proportion to the piece being split, so later passes add
            // ever finer detail. Existing points stay put, which lets edges drawn from one summit
            // meet there.
            finer.push_back(line[i - 1] + side * dice.Range(0.35, 0.65) + side.Across() * dice.Spread(0.17));
            finer.push_back(line[i]);
        }
        line = finer;
    }
    return line;
}

void Mountain(Step& step, Point summit, double foot, double half) {
    Canvas& canvas = step.canvas;
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const double height = foot - summit.y;
    Line left = Jagged(dice, summit, {summit.x - half * dice.Range(0.9, 1.2), foot}, height * 0.08);
    const Line right = Jagged(dice, summit, {summit.x + half * dice.Range(0.9, 1.2), foot}, height * 0.08);
    // The ridge that divides the lit face from the shaded one, from the summit to a point near the
    // middle of the foot.
    const Line spine = Wobbled(Jagged(dice, summit, {summit.x + half * dice.Range(-0.2, 0.3), foot}, 0),
                               height * 0.05, height * 0.2);
    const Line body = Between(left, right);

    canvas.Within({body}, [&] {
        canvas.Fill(body, Gradient{summit, {summit.x, foot}, {pots.Tone(0.7), pots.base}});
        if (step.Has("snow")) {
            const double line = summit.y + height * step.Number("snowline", 0.35);
            // Starts with the two upper corners from right to left; the teeth then run from left
            // to right, so the polygon does not cross itself.
            Line cap{{summit.x + half, summit.y - 20}, {summit.x - half, summit.y - 20}};
            // Teeth swing by turns below and above the snow line. On a mountain 400 high with the
            // default share, that line lies 140 under the summit.
            for (double x = -half, tooth = 1; x < half; x += half * dice.Range(0.03, 0.09), tooth = -tooth)
                cap.push_back(
                    {summit.x + x * (1 + 0.1 * tooth), line + tooth * height * dice.Range(0.01, 0.12)});
            canvas.Fill(cap, step.Paint("snow"));
        }
        const Colour shadow = pots.shade.Thinned(0.62);
        // The right edge is pushed outwards so that the shadow surely covers the skyline; the
        // surrounding shape cuts off the excess.
        canvas.Fill(Between(spine, Moved(right, {12, -12})), shadow);
        // Spurs run down from the skyline: dark ones on the lit face, pale ones on the other.
        for (int spur = 0; spur < 9; ++spur) {
            // Six of the nine spurs start on the left skyline. The other three start a little
            // right of the spine and lean further right, into the shade.
            const bool lit = spur % 3 != 0;
            const Point top = dice.Pick(lit ? left : spine) + Point{lit ? 0 : dice.Range(4, half * 0.3), 2};
            const Point end =
                top + Point{dice.Range(-0.2, 0.2) + (lit ? 0 : 0.45), 1} * (height * dice.Range(0.2, 0.45));
            const Point elbow = Mix(top, end, 0.55) + Point{height * dice.Range(0.04, 0.1), 0};
            // One side of the spur is jagged and the other bends through the elbow, which makes a
            // wedge pointed at both ends.
            canvas.Fill(Between(Jagged(dice, top, end, 0), {top, elbow, end}),
                        lit ? shadow.Thinned(0.55) : pots.base.Thinned(0.4));
        }
    });
}

}  // namespace

void PaintPeaks(Step& step) {
    Line summits = step.Points("summits");
    // The highest summits have the smallest y and are painted first, so lower mountains stand in
    // front. Equal heights keep the order given.
    std::ranges::stable_sort(summits, {}, &Point::y);
    const double foot = step.Number("y");
    // The half width follows the height: a summit 300 above the foot gets 330 by default.
    for (Point summit : summits) Mountain(step, summit, foot, (foot - summit.y) * step.Number("spread", 1.1));
}

void PaintHills(Step& step) {
    Canvas& canvas = step.canvas;
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const Line crest = Wobbled(Resampled(Rounded(step.Points("along"), false), 4), 1.2, 22);
    const Box box = BoundsOf(crest);
    const double floor = step.Number("y", canvas.Bounds().bottom);
    const Line body = Between(crest, {{crest.front().x, floor}, {crest.back().x, floor}});

    canvas.Within({body}, [&] {
        canvas.Fill(
            body, Gradient{{0, box.top}, {0, box.bottom + 90}, {pots.Tone(0.6), pots.base, pots.Tone(-0.5)}});
        // Folds of the land follow the crest at some depth below it.
        for (double fold = 0; fold < box.Width() / 14; ++fold) {
            const size_t first = dice.Seed() % crest.size();
            // Near the right end the stroke is cut short. If it shrinks to a single point, Brush
            // drops it for having no length.
            const size_t last = std::min(crest.size() - 1, first + size_t(dice.Range(10, 45)));
            Line stroke(crest.begin() + long(first), crest.begin() + long(last) + 1);
            const double depth = dice.Range(3, 90), dip = dice.Spread(0.12);
            for (Point& point : stroke) point.y += depth + (point.x - crest[first].x) * dip;
            // Ground that climbs to the right has the smaller y there and faces left, so it takes
            // the lighter tones.
            const bool facesLight = crest[last].y < crest[first].y;
            // Folds further below the crest may be broader, up to about 17 units at the greatest
            // depth, as if nearer to the eye.
            canvas.Brush(stroke, dice.Range(2, 5 + depth * 0.14),
                         pots.Tone(facesLight ? dice.Range(0.2, 1) : dice.Range(-1, -0.2)).Thinned(0.4));
        }
    });
}

}  // namespace paint
