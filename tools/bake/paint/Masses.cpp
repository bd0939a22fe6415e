// Solid forms: a shape filled with a material, modelled by the light and drawn round with the pen.
#include "Brushes.h"

namespace paint {
namespace {

// Fills the whole bounding box and leaves the edge to the caller: PaintMass and Flank both run it
// inside Canvas::Within.
void FillFlat(Step& step, const Shape& shape) {
    step.canvas.Fill(BoundsOf(shape.outline).Corners(), step.Pots().base);
}

void FillPattern(Step& step, const Shape& shape) {
    // Built once, on the first call. A step that names no pattern is filled flat; a name missing
    // from the table throws, and PaintSteps adds the step to the message.
    static const std::map<std::string, void (*)(Step&, const Shape&)> PATTERNS = {{"crag", FillCrag},
                                                                                  {"earth", FillEarth},
                                                                                  {"masonry", FillMasonry},
                                                                                  {"boards", FillBoards},
                                                                                  {"flat", FillFlat}};
    const auto pattern = PATTERNS.find(step.Text("pattern", "flat"));
    if (pattern == PATTERNS.end()) throw std::runtime_error("there is no such pattern");
    pattern->second(step, shape);
}

// Light creeps in from the upper left edge and shade from the lower right, `reach` deep.
void Model(Step& step, const Shape& shape, double reach) {
    if (reach <= 0) return;
    const Palette pots = step.Pots();
    // The shade is offset up and left, away from the edge it darkens, and the light the opposite
    // way. A reach of 10 moves the shade by (-10, -6) but the light by only (5.5, 3), so the lit
    // rim stays the thinner one.
    step.canvas.Soft(shape, Point{-1, -0.6} * reach, reach, pots.Tone(-1.35).Thinned(0.55), true);
    step.canvas.Soft(shape, Point{0.55, 0.3} * reach, reach * 0.6, pots.light.Thinned(0.4), true);
}

// Drawn within the shape, where only the inner half of the line shows.
void Contour(Step& step, const Shape& shape) {
    const Colour ink = step.Pots().ink.Thinned(step.Number("line", 0.8));
    step.canvas.Stroke(Closed(shape.outline), 2.2, ink);
    for (const Line& hole : shape.holes) step.canvas.Stroke(Closed(hole), 2.2, ink);
}

// The thickness of a wall, seen past its right edge and inside its openings.
void Flank(Step& step, const Shape& shape) {
    const double depth = step.Number("side", 0);
    if (depth == 0) return;
    // The sign of "side" picks the side that shows, while the drop is downward either way: 20
    // gives (20, 5) and -20 gives (-20, 5).
    const Point away{depth, std::abs(depth) * 0.25};
    Shape back{Moved(shape.outline, away)};
    for (const Line& hole : shape.holes) back.holes.push_back(Moved(hole, away));
    step.canvas.Within(back, [&] {
        Step behind(step.scene, step.canvas, step.element, step.salt + 1);
        FillPattern(behind, back);
        step.canvas.Fill(back.outline, step.Pots().Tone(-1.25).Thinned(0.68));
        Contour(step, back);
    });
}

// Lays ridges along the limb as if it were a cylinder. Each ridge gets an angle round it,
// `across`: the sine gives its distance from the spine, the cosine how much it is narrowed by
// turning away. The caller must clip, as ridges have breadth and may pass the edge.
void Bark(Step& step, const Line& spine, const std::function<double(double)>& width) {
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    const double girth = width(0.3), size = std::min(step.Number("size", 9), girth / 3);
    const double last = double(spine.size() - 1);
    // The count follows the area of the limb over the area of a ridge. A spine 300 long with a
    // girth of 30 and a size of 9 gives 9000 / 364.5 = 24.7, so 25 ridges.
    for (double ridge = 0; ridge < LengthOf(spine) * girth / (size * size * 4.5); ++ridge) {
        // Start and end count spine points, not units. A start below zero is cut to the first
        // point, so some ridges run right from the foot.
        const double start = dice.Range(-4, last), across = dice.Spread(PI / 2);
        const size_t end = size_t(std::clamp(start + size * dice.Range(1.2, 4), 0.0, last));
        Line line;
        for (size_t i = size_t(std::max(start, 0.0)); i <= end; ++i) {
            const double twist = across + 0.2 * Noise({double(i) / 22, across * 2.2});
            line.push_back(spine[i] +
                           Heading(spine, i).Across() * (std::sin(twist) * width(double(i) / last) / 2));
        }
        // A ridge that starts close to the last point is cut too short to brush.
        if (line.size() < 3) continue;
        const double lit = Heading(spine, end).Across().Dot(TO_LIGHT) * std::sin(across);
        const double breadth = size * dice.Range(0.6, 1.3) * (0.35 + 0.65 * std::cos(across));
        // Three strokes make one ridge: a dark one shifted away from the light, the body, and a
        // thin bright one shifted towards it. The order matters, since each partly covers the one
        // before.
        step.canvas.Brush(Moved(line, TO_LIGHT * (-breadth * 0.22)), breadth, pots.Tone(-1.6).Thinned(0.5));
        step.canvas.Brush(line, breadth, pots.Tone(lit * 0.7 + dice.Spread(0.25)));
        step.canvas.Brush(Moved(line, TO_LIGHT * (breadth * 0.3)), breadth * 0.2,
                          pots.Tone(lit + 0.6).Thinned(0.5));
    }
}

}  // namespace

// Must run before the shape itself is painted, or the shadow would lie on top of it. A "cast" of
// 10 puts the shadow 6 right and 7 down.
void CastShadow(Step& step, const Shape& shape) {
    const double reach = step.Number("cast", 0);
    if (reach <= 0) return;
    step.canvas.Atop([&] {
        step.canvas.Soft(shape, Point{0.6, 0.7} * reach, reach, step.Pots().ink.Thinned(0.45));
    });
}

// The flank goes first and outside the clip, because it shows beyond the front's edge. Inside the
// clip come pattern, ring stones, light and shade, and the child steps; the contour is last so
// that nothing covers it.
void PaintMass(Step& step) {
    const Shape shape = step.Region();
    const Box box = BoundsOf(shape.outline);
    Flank(step, shape);
    step.canvas.Within(shape, [&] {
        FillPattern(step, shape);
        if (step.Has("ring"))
            for (pugi::xml_node hole : step.element.children("hole")) {
                const std::vector<double> arch = Step(step.scene, step.canvas, hole, 0).Numbers("arch", 4);
                ArchStones(step, Arch({arch[0], arch[1]}, arch[2], arch[3]), step.Number("ring"),
                           step.Pots());
            }
        // Without a "form" the modelling is scaled to the mass: a box of 100 by 60 gives min(26,
        // 20, 15) = 15.
        Model(step, shape, step.Number("form", std::min({26.0, box.Width() / 5, box.Height() / 4})));
        PaintSteps(step, step.element, step.salt);
        Contour(step, shape);
    });
}

void PaintLimb(Step& step) {
    const std::vector<double> widths = step.Numbers("width", 1);
    for (const Line& line : step.Lines("along")) {
        const Line spine = Wobbled(Resampled(Rounded(line, false), 4), step.Number("gnarl", 3), 45);
        // The width varies by noise taken from the position and not by dice, so Band and Bark get
        // the same width at the same place. Starting from the line's first point makes limbs
        // differ from each other.
        const auto width = [&](double t) {
            return Ramp(widths, t) *
                   (1 + 0.07 * Noise(line.front() + Point{t * double(spine.size()) / 9, 0}));
        };
        const Shape shape{Band(spine, width)};
        CastShadow(step, shape);
        step.canvas.Within(shape, [&] {
            step.canvas.Fill(shape.outline, step.Pots().Tone(-0.3));
            Bark(step, spine, width);
            // A fifth of the width halfway along, so 8 for a width of 40, and at least 1.5 to keep
            // thin twigs modelled.
            Model(step, shape, std::max(1.5, Ramp(widths, 0.5) / 5));
            PaintSteps(step, step.element, step.salt);
            Contour(step, shape);
        });
    }
}

void PaintSpikes(Step& step) {
    Canvas& canvas = step.canvas;
    Dice& dice = step.dice;
    const Palette pots = step.Pots();
    for (const Line& line : step.Lines("along")) {
        for (Point root : Resampled(line, step.Number("every", 18))) {
            const double length =
                step.Roll("length", 40) * dice.Range(0.3, 1) * (0.75 + 0.5 * Noise(root, 70));
            // Half the width at the root. The power makes long spikes relatively slimmer: with a
            // girth of 0.4, a length of 16 gives 3.2 and a length of 81 gives 10.8. A negative
            // length points the spike upwards, hence std::abs before the power.
            const Point half{std::pow(std::abs(length), 0.75) * step.Number("girth", 0.4), 0};
            root.x += dice.Spread(half.x);
            const Point tip = root + Point{dice.Spread(length * 0.05), length};
            // One edge or inner line from root to tip: a share of -1 is the left edge and 1 the
            // right, and values between lie inside the spike. The shade below starts at 0.15 and
            // the light runs at -0.55.
            const auto side = [&](double share) {
                return Wobbled(Bow(root + half * share, tip, half * (-0.12 * share)), half.x * 0.13, 7);
            };
            const Line left = side(-1), right = side(1);
            canvas.Fill(Between(left, right), pots.Tone(dice.Spread(0.2)));
            canvas.Fill(Between(side(0.15), right), pots.shade.Thinned(0.8));
            canvas.Brush(side(-0.55), half.x * 0.28, pots.light.Thinned(0.7));
            canvas.Brush(Between(left, right), 1.1, pots.ink.Thinned(0.7));
        }
    }
}

}  // namespace paint
