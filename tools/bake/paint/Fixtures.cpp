// What the graph asks for besides roads: things to climb, doorways, and footings for towers.
#include "Brushes.h"

namespace paint {
namespace {

// The offset goes right and down, away from TO_LIGHT, so these shadows agree with the lit edges
// that Beam paints.
void Shadow(Canvas& canvas, const Line& line, double width, Colour ink) {
    canvas.Atop([&] { canvas.Stroke(Moved(line, {3, 3}), width, ink.Thinned(0.26)); });
}

// Each side of the way becomes a ladder of its own, with its upper end found by the smaller y, so
// the way may run up or down.
void Ladder(Step& step, const Line& way) {
    constexpr double HALF_WIDTH = 7.5;
    const Palette wood = step.Pots();
    for (size_t leg = 1; leg < way.size(); ++leg) {
        const auto [top, bottom] =
            std::minmax(way[leg - 1], way[leg], [](Point a, Point b) { return a.y < b.y; });
        const Point down = (bottom - top).Unit(), aside = down.Across() * HALF_WIDTH;
        // The last rung stays 6 px clear of the bottom. A side 90 long leaves 84, which at 10.5
        // gives 8 gaps and 9 rungs.
        const Line rungs = Resampled({top, bottom - down * 6}, 10.5);
        // The shadows of the rungs go down before either rail, so the rails cover them; the rungs
        // themselves come last and lie across the rails.
        for (Point at : rungs) Shadow(step.canvas, {at - aside, at + aside}, 2.5, wood.ink);
        for (const double side : {-1, 1}) {
            Shadow(step.canvas, {top + aside * side, bottom + aside * side - down * 5}, 3.5, wood.ink);
            // The rails stick up 12 px above the top end, but their shadows start at the end
            // itself.
            Beam(step, top + aside * side - down * 12, bottom + aside * side - down * 2, 3.6, wood);
        }
        for (Point at : rungs) {
            // A rung reaches 1.35 times the half width, about 10 px to each side, so it stands out
            // some 2.6 px beyond the rails.
            const Point half = (aside * 1.35).Turned(step.dice.Spread(0.08));
            Beam(step, at - half, at + half, 2.7, wood);
        }
    }
}

void Net(Step& step, const Line& way) {
    constexpr int COLUMNS = 4;
    // Four columns have three gaps, so the default width of 30 gives a mesh of 10. The spine is
    // resampled at the same distance, which keeps the meshes about square.
    const double mesh = step.Number("width", 30) / (COLUMNS - 1);
    const Line spine = Resampled(Rounded(way, false, 8), mesh);
    std::vector<Line> columns(COLUMNS), cords;
    for (size_t i = 0; i < spine.size(); ++i) {
        for (size_t column = 0; column < COLUMNS; ++column) {
            // The columns lie evenly about the spine: at a mesh of 10 they stand at -15, -5, 5 and
            // 15 before the scatter.
            const Point knot = spine[i] + Heading(spine, i).Across() * ((double(column) - 1.5) * mesh) +
                               step.dice.Scatter(1, 1);
            // The column before has already received its knot of this row, so its last point is
            // the neighbour. This holds only while the columns are filled in order within a row.
            if (column) cords.push_back(Bow(columns[column - 1].back(), knot, {0, 1.6}));
            columns[column].push_back(knot);
        }
    }
    // The long cords join the list last and are therefore painted over the cross cords.
    cords.insert(cords.end(), columns.begin(), columns.end());
    const Palette hemp = step.Pots("hemp");
    // All shadows come before the first rope, or the shadow of one cord would darken another.
    for (const Line& cord : cords) Shadow(step.canvas, cord, 2, hemp.ink);
    for (const Line& cord : cords) Rope(step.canvas, cord, 1.5, hemp);
    for (const Line& column : columns)
        for (Point knot : column)
            step.canvas.Inked(Ellipse(knot, 1.5, 1.5, 8), hemp.Tone(0.4), hemp.ink, 0.6);
    for (const size_t end : {size_t(0), spine.size() - 1})
        Beam(step, Mix(columns.front()[end], columns.back()[end], -0.15),
             Mix(columns.front()[end], columns.back()[end], 1.15), 4, step.Pots());
}

// Roots or lianas, plaited about the link.
void Plait(Step& step, const Line& way) {
    Canvas& canvas = step.canvas;
    const Palette pots = step.Pots();
    // Points 3 px apart make the index a measure of distance: a pitch of 0.14 to 0.24 radians per
    // point gives waves of roughly 135 down to 80 px.
    const Line spine = Resampled(Rounded(way, false, 8), 3);
    Shadow(canvas, spine, 14, pots.ink);
    for (int strand = 0; strand < 4; ++strand) {
        Line line = spine;
        const double pitch = step.dice.Range(0.14, 0.24), girth = step.dice.Range(3, 5.5);
        // Swings the strand from side to side of the spine, each one 1.7 radians on from the last.
        // Headings come from the untouched spine, because the points of the strand before this one
        // have already moved.
        for (size_t i = 0; i < line.size(); ++i)
            line[i] = line[i] + Heading(spine, i).Across() * (std::sin(double(i) * pitch + strand * 1.7) *
                                                              (6 + 3 * Noise(line[i], 30)));
        canvas.Stroke(line, girth + 1.7, pots.ink);
        // Each strand is finished before the next, so later ones lie on top, and the tone rises
        // with them from -0.8 to -0.2.
        canvas.Stroke(line, girth, pots.Tone(strand * 0.2 - 0.8));
        canvas.Stroke(Moved(line, TO_LIGHT * (girth * 0.2)), girth * 0.5, pots.Tone(strand * 0.3 - 0.2));
    }
    if (!step.Has("leaves")) return;
    for (Point at : Resampled(spine, 6)) {
        // A leaf hangs straight down before it is turned, and its stalk moves out to the side to
        // which it leans, so leaves spread away from the plait.
        const Point reach = Point{0, step.dice.Range(6, 10)}.Turned(step.dice.Spread(1.9));
        const Point stalk = at + Point{reach.x * 0.8, 0};
        // The same leaf in ink, started a little earlier and a quarter longer, leaves a dark edge
        // around the coloured one.
        Leaf(canvas, stalk - reach * 0.1, reach * 1.25, step.Pots("leaves").ink);
        Leaf(canvas, stalk, reach, step.Pots("leaves").Tone(step.dice.Range(-0.2, 1)));
    }
}

// `foot` is the middle of the sill. The inside is painted first and the frame over its edge, then
// the sill over the feet of both. A frame that is neither "cave" nor "lintel" is built as an arch.
void Doorway(Step& step, Point foot) {
    Canvas& canvas = step.canvas;
    const Palette pots = step.Pots();
    const std::string frame = step.Text("frame", "arch");
    const double width = step.Number("width", 32), height = step.Number("height", 42);
    const Box box{foot.x - width / 2, foot.y - height, foot.x + width / 2, foot.y};
    Line opening = frame == "lintel" ? box.Corners() : Arch(foot, width, height);
    if (frame == "cave") opening = Wobbled(Resampled(opening, 6), 2.2, 9);

    canvas.Atop([&] { canvas.Soft({opening}, {0, -2}, 12, pots.ink.Thinned(0.6)); });
    const std::vector<Colour> inside = step.Colours("inside", 2);
    canvas.Within({opening}, [&] {
        // Both ends of the gradient have x 0, so it runs straight down from the top of the box to
        // the foot.
        canvas.Fill(opening, Gradient{{0, box.top}, foot - Point{foot.x, 0}, inside});
        canvas.Soft({opening}, {2, 4}, 5, inside.front(), true);
    });
    if (frame == "cave") {
        // The boulders follow a wider arch, 6.5 px out on each side and 7 px above the top, and
        // hide the edge of the opening.
        const Line rim = Resampled(Arch(foot - Point{0, 4}, width + 13, height + 3), 12);
        for (Point at : rim) {
            const double size = step.dice.Range(12, 23);
            Boulder(step,
                    BoulderOutline(step.dice, at + step.dice.Scatter(2, 1), size,
                                   size * step.dice.Range(0.75, 1.1)),
                    pots, step.dice.Range(-0.1, 0.4), 1);
        }
    } else if (frame == "lintel") {
        for (const double x : {box.left - 7, box.right})
            Block(step, Box{x, box.top, x + 7, box.bottom}.Corners(), pots, 0.3, 1);
        // Laid after the jambs, it covers their tops, and it reaches 4 px beyond them on each
        // side.
        Block(step, Box{box.left - 11, box.top - 9, box.right + 11, box.top + 1}.Corners(), pots, 0.45, 1);
    } else {
        ArchStones(step, opening, step.Number("ring", 7), pots);
    }
    Block(step, Box{box.left - 3, foot.y - 1, box.right + 3, foot.y + 4}.Corners(), pots, 0.6, 0.9);
    // The outline is turned into world coordinates in place, so this must follow the last painting
    // that uses it.
    for (Point& corner : opening) corner = canvas.ToWorld(corner);
    step.scene.openings.push_back(opening);
}

void Footing(Step& step, Point at) {
    constexpr double RADIUS = 27, DEPTH = 9.5, THICKNESS = 7;
    constexpr int KERBS = 6;
    const Palette pots = step.Pots();
    step.canvas.Atop([&] { step.canvas.Glow(at + Point{3, 15}, RADIUS * 1.45, 17, pots.ink.Thinned(0.7)); });
    // Walks the front half of the ellipse from its left tip (joint 0) through the lowest point
    // (joint 3) to the right tip (joint 6).
    const auto rim = [&](int joint, double drop) {
        const double angle = PI * joint / KERBS;
        return at + Point{-std::cos(angle) * RADIUS, std::sin(angle) * DEPTH + drop};
    };
    for (int kerb = 0; kerb < KERBS; ++kerb)
        Block(step, {rim(kerb, -1), rim(kerb + 1, -1), rim(kerb + 1, THICKNESS), rim(kerb, THICKNESS)}, pots,
              0.2 - kerb * 0.16, 1);
    // The top comes after the kerbs and covers their upper edges, which start 1 px above the rim.
    step.canvas.Inked(Wobbled(Ellipse(at, RADIUS, DEPTH), 0.6, 6), pots.Tone(0.55), pots.ink.Thinned(0.6));
    for (int flag = 0; flag < 14; ++flag) {
        // Ten flags make an outer ring and four an inner one. They are spaced on a circle and then
        // squashed by RADIUS and DEPTH, so the rings lie flat like the top.
        const Point out = Point{flag < 10 ? 0.76 : 0.28, 0}.Turned(flag * (flag < 10 ? PI / 5 : PI / 2));
        step.canvas.Inked(
            Rounded(BoulderOutline(step.dice, at + Point{out.x * RADIUS, out.y * DEPTH}, 11, 4.4), true),
            pots.Tone(step.dice.Range(0.35, 0.95)), pots.shade.Thinned(0.45), 0.6);
    }
}

}  // namespace

// The line is divided before it is wobbled, since otherwise only its two ends could move.
void Beam(Step& step, Point from, Point to, double width, const Palette& wood) {
    const Line line = Wobbled(Divided({from, to}, 9), 0.5, 14);
    const Line timber = Rounded(Band(line, [&](double) { return width; }), true, 1, 1);
    step.canvas.Inked(timber, wood.Tone(step.dice.Range(-0.3, 0.2)), wood.ink.Thinned(0.9));
    Point lit = (to - from).Unit().Across() * (width * 0.24);
    // Turns the lit side towards the light whichever way the beam was given. Drawn left to right,
    // Across points down, its dot product with TO_LIGHT is negative, and the flip puts the light
    // on the upper edge.
    if (lit.Dot(TO_LIGHT) < 0) lit = lit * -1;
    step.canvas.Brush(Moved(line, lit), width * 0.26, wood.light.Thinned(0.8));
    step.canvas.Brush(Moved(line, lit * -1), width * 0.3, wood.shade.Thinned(0.7));
}

void Rope(Canvas& canvas, const Line& line, double width, const Palette& hemp) {
    canvas.Stroke(line, width + 1.1, hemp.ink.Thinned(0.85));
    canvas.Stroke(line, width, hemp.base);
}

void PaintBeam(Step& step) {
    for (const Line& line : step.Lines("along")) {
        // Each side of the line is a beam or rope of its own; with "sag" it hangs between its two
        // points, lowest in the middle.
        for (size_t i = 1; i < line.size(); ++i) {
            if (step.Has("sag"))
                Rope(step.canvas, Rounded(Bow(line[i - 1], line[i], {0, step.Number("sag")}), false),
                     step.Number("width", 1.4), step.Pots("hemp"));
            else
                Beam(step, line[i - 1], line[i], step.Number("width", 7), step.Pots());
        }
    }
}

void PaintClimb(Step& step) {
    static const std::map<std::string, void (*)(Step&, const Line&)> KINDS = {
        {"ladder", Ladder}, {"net", Net}, {"plait", Plait}};
    const auto kind = KINDS.find(step.Text("kind", "ladder"));
    // An unknown kind throws before any way is claimed.
    if (kind == KINDS.end()) throw std::runtime_error("there is no such kind of climb");
    for (const Line& way : ClaimWays(step, true)) kind->second(step, way);
}

void PaintDoor(Step& step) {
    constexpr Point SILL{0, 4};
    if (step.Has("at")) {
        // Doorways named by "at" are painted even if already framed, and their nodes are noted so
        // that a later step without "at" passes them over. Such a step must therefore come after
        // the named ones, or it frames them too.
        for (const auto& nodes : step.Routes("at"))
            step.scene.framedDoorways.insert(nodes.begin(), nodes.end());
        for (Point at : step.Points("at")) Doorway(step, at + SILL);
        return;
    }
    for (const std::string& node : step.scene.layout.Doorways())
        if (step.scene.framedDoorways.insert(node).second) Doorway(step, step.scene.layout.Node(node) + SILL);
}

// Loose boulders lie in hollows, which set them off from the cliff and remain when they have fallen.
void PaintSockets(Step& step) {
    const Palette pots = step.Pots();
    const Shape region = step.Region();
    for (Point at : step.scene.layout.boulders) {
        if (!region.Contains(at)) continue;
        const Line hollow = Rounded(BoulderOutline(step.dice, at, 42, 36), true, 5);
        step.canvas.Atop([&] {
            // The lighter copy lies slightly right and down, so the hollow painted over it leaves
            // only a thin lit lip at the lower right.
            step.canvas.Fill(Moved(hollow, {0.8, 1.8}), pots.Tone(0.6));
            step.canvas.Fill(
                hollow, Gradient{at - Point{0, 18}, at + Point{0, 22}, {pots.Tone(-1.8), pots.Tone(-0.9)}});
        });
    }
}

void PaintFooting(Step& step) {
    const Shape region = step.Region();
    const std::vector<Layout::Piece>& spots = step.scene.layout.spots;
    // The region is tested first, so a spot outside it is not marked and a later step can still
    // give it a footing.
    for (size_t i = 0; i < spots.size(); ++i)
        if (region.Contains(spots[i].centre) && step.scene.footedSpots.insert(i).second)
            Footing(step, spots[i].centre);
}

}  // namespace paint
