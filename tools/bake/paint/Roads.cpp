// The ground that is walked on, laid along the layout's own links.
#include "Brushes.h"

namespace paint {
namespace {

// Units walk up to five pixels to either side of a link.
constexpr double LANE = 6.5;
// Spacing in pixels of the points on a centre line. Length, Index, At and Edge all convert between
// pixels and point indices with it, so it must equal the step given to Resampled.
constexpr double STRIDE = 3;

// One stretch of road that runs from left to right, as evenly spaced points.
class Stretch {
public:
    // The line needs two distinct points to have a heading. It arrives by value, so it can be
    // reversed here. Running left to right fixes which side Across() points to, and positive
    // `down` therefore means the front of every road.
    Stretch(Line line, double overrun) {
        if (line.front().x > line.back().x) std::ranges::reverse(line);
        const auto beyond = [&](size_t end) {
            // A slope ends at its node, where it meets another road; level ground runs on past it.
            const Point heading = Heading(line, end);
            // With an overrun of 24, a level end gains the full 24 pixels, a heading.y of 0.3
            // leaves 24 * 0.4 = 9.6, and from 0.375 upwards the floor of a quarter holds it at 6.
            return heading * (overrun * std::max(0.25, 1 - 2 * std::abs(heading.y)));
        };
        // Both offsets are measured before either end moves, so that lengthening one end can't
        // disturb the heading read at the other.
        const Point before = beyond(0), after = beyond(line.size() - 1);
        line.front() = line.front() - before;
        line.back() = line.back() + after;
        m_centre = Resampled(Rounded(line, false, 12), STRIDE);
    }

    double Length() const { return STRIDE * double(m_centre.size() - 1); }
    double Slope(double along) const { return std::abs(Heading(m_centre, Index(along)).y); }

    // The point `down` pixels in front of the road's middle, `along` pixels from its left end.
    Point At(double along, double down) const {
        // The index rounds down and the remainder is walked along the heading: 10 pixels along is
        // point 3 plus 1 pixel. Index clamps but the remainder doesn't, so a distance beyond
        // either end carries on in a straight line, which Planks makes use of.
        const size_t index = Index(along);
        const Point heading = Heading(m_centre, index);
        return m_centre[index] + heading * (along - STRIDE * double(index)) + heading.Across() * down;
    }

    // 1 along most of the road, falling to 0 at its rounded ends.
    double Fullness(double along) const { return std::sqrt(Clamp01(std::min(along, Length() - along) / 14)); }

    // Walks the whole road at a fixed offset, with one point for each centre point. Fullness
    // scales the offset and the waver together, so all edges of a road pinch to the centre line at
    // both ends and close neatly when two are joined by Between. Edge(0, 0) is the centre line
    // itself.
    Line Edge(double down, double waver) const {
        Line edge;
        for (double along = 0; along <= Length(); along += STRIDE) {
            const Point at = At(along, down);
            edge.push_back(
                At(along, (down + waver * (Noise(at, 31) + 0.5 * Noise(at, 9))) * Fullness(along)));
        }
        return edge;
    }

private:
    size_t Index(double along) const {
        // The clamp is done on the double, before the cast, because a negative distance can't be
        // represented in size_t.
        return size_t(std::clamp(along / STRIDE, 0.0, double(m_centre.size() - 1)));
    }

    Line m_centre;
};

// The hem of turf or snow that hangs over the front of a ledge.
Line Fringe(Step& step, const Stretch& road, double depth) {
    // The outline goes back along the centre line from right to left, then returns along the hem
    // from left to right, so the pieces must be appended in that order to close it. The dice are
    // rolled afresh on each call, so two fringes on one road differ.
    Dice& dice = step.dice;
    const bool blades = step.Text("surface", "turf") == "turf";
    const auto hem = [&](double along) {
        const Point at = road.At(along, LANE * road.Fullness(along));
        return at +
               Point{0, depth * (0.9 + 0.5 * Noise(at, 38) + 0.3 * Noise(at, 13)) * road.Fullness(along)};
    };
    Line fringe = road.Edge(0, 0);
    std::ranges::reverse(fringe);
    for (double along = 0, next = 0; along < road.Length(); along = next) {
        // The last piece is cut off at the road's end, which both closes the outline there and
        // stops the loop.
        next = std::min(road.Length(), along + (blades ? dice.Range(2.5, 6) : dice.Range(7, 20)));
        const Point from = hem(along), to = hem(next);
        // The tip shapes only blades, but it is rolled for the other surfaces too. Moving it into
        // the blade branch would shift every later roll on those surfaces.
        const Point tip = Mix(from, to, dice.Range(0, 1)) + Point{0, dice.Range(2, 7)};
        // A blade goes out to its tip and back, with its shoulders pushed 0.7 pixels outwards.
        // Other surfaces get a scallop whose bow grows with its width: a piece 20 pixels wide is
        // bowed by 1 to 6.
        const Line piece =
            blades ? Line{from, Mix(from, tip, 0.6) - Point{0.7, 0}, tip, Mix(tip, to, 0.4) + Point{0.7, 0}}
                   : Bow(from, to, {0, (next - along) * dice.Range(0.05, 0.3)});
        fringe.insert(fringe.end(), piece.begin(), piece.end());
    }
    return fringe;
}

// A breath of pale air on whatever stands behind the road, for the dark figures on it to stand out against.
void Backlight(Step& step, const Stretch& road) {
    constexpr double FIGURE_HEIGHT = 36;
    const Colour air = Mix(step.canvas.fog.air, Colour{1, 1, 0.96}, 0.5);
    const Line band = Between(road.Edge(0, 0), Moved(road.Edge(0, 0), {0, -FIGURE_HEIGHT}));
    step.canvas.Atop([&] { step.canvas.Soft({band}, {}, 20, air.Thinned(step.Number("haze", 0.36))); });
}

void Underside(Step& step, const Stretch& road, double depth, Colour ink) {
    // Only the lower edge wavers. The upper one has to follow the front of the lane exactly, or
    // gaps would open between the road and its shade.
    const Line shade = Between(road.Edge(LANE, 0), Moved(road.Edge(LANE, 3), {0, depth}));
    step.canvas.Atop([&] { step.canvas.Soft({shade}, {}, 7, ink.Thinned(step.Number("shadow", 0.55))); });
}

void Overhang(Step& step, const Stretch& road) {
    const Palette pots = step.Pots();
    const double lip = step.Number("lip", 10);
    // One length drives three layers, painted from back to front: shade reaching 14 pixels further
    // than the lip, a dark inked fringe at full depth, then a lighter one at 55 percent of it. The
    // dark fringe stays visible below the lighter one.
    Underside(step, road, lip + 14, pots.ink);
    step.canvas.Inked(Fringe(step, road, lip), pots.Tone(-0.85), pots.ink.Thinned(0.8));
    step.canvas.Fill(Fringe(step, road, lip * 0.55), pots.Tone(-0.15));
}

void Verge(Step& step, const Stretch& road) {
    const Palette pots = step.Pots();
    // Negative offsets lie behind the middle of the road. With the default verge of 8 this is
    // -14.5, so the ground reaches further back than the lane that is walked on.
    const double back = -LANE - step.Number("verge", 8);
    const Line behind = road.Edge(back, 2);
    step.canvas.Stroke(behind, 1.4, pots.Tone(-1.2).Thinned(0.7));
    step.canvas.Fill(Between(behind, road.Edge(LANE + 3.5, 1.2)), pots.Tone(0.35));
    // Strokes are at most 24 pixels long and start more than 30 before the end, so they finish at
    // least 6 pixels short of the tip, where the verge narrows.
    for (double along = 10; along < road.Length() - 30; along += step.dice.Range(3, 12)) {
        const double down = step.dice.Range(back + 2, LANE + 3);
        step.canvas.Brush({road.At(along, down), road.At(along + step.dice.Range(8, 24), down)}, 2.6,
                          pots.Tone(step.dice.Range(-0.1, 1)).Thinned(0.7));
    }
    if (step.Text("surface", "turf") != "turf") return;
    // The first and last points are left out because the edge is pinched to the centre line there,
    // and a tuft would stand in the middle of the path.
    for (size_t i = 1; i + 1 < behind.size(); ++i)
        if (step.dice.Chance(0.55 + 0.5 * Noise(behind[i], 25)))
            Tuft(step, behind[i] + Point{0, 2}, step.dice.Range(4, 9), pots.Tone(step.dice.Range(-0.6, 0.6)));
}

void Track(Step& step, const Stretch& road) {
    Canvas& canvas = step.canvas;
    Dice& dice = step.dice;
    if (!step.Has("track")) return;
    const Palette dirt = step.Pots("track");
    canvas.Fill(Between(road.Edge(-LANE, 1.1), road.Edge(LANE - 0.5, 1.1)), dirt.base);
    for (double along = 10; along < road.Length() - 24; along += dice.Range(2, 9)) {
        const double down = dice.Spread(LANE - 1.5);
        const Point at = road.At(along, down);
        // Adding down * 0.1 raises the tone towards the front of the track and lowers it towards
        // the back: a stroke 4 pixels in front gains 0.4.
        canvas.Brush({at, road.At(along + dice.Range(6, 22), down)}, dice.Range(1, 2.6),
                     dirt.Tone(dice.Spread(0.5) + down * 0.1).Thinned(0.6));
        if (dice.Chance(0.25)) {
            const double size = dice.Range(0.8, 2);
            canvas.Fill(Ellipse(at + Point{0.4, 0.6}, size * 1.1, size * 0.7, 8), dirt.Tone(-1.2));
            canvas.Fill(Ellipse(at, size, size * 0.6, 8), dirt.light);
        }
    }
    for (double along = 12; along < road.Length() - 12; along += 11) {
        // Footholds appear only where the road climbs at roughly 33 degrees or more. Their strokes
        // are laid along the picture's x axis, not across the road, so they stay almost level on
        // any slope. The dark stroke goes first, 2 pixels lower, to show beneath the light one.
        if (road.Slope(along) < 0.55) continue;
        const Point at = road.At(along, 0), half{LANE + 2, dice.Spread(0.7)};
        canvas.Brush({at - half + Point{0, 2}, at + half + Point{0, 2}}, 3, dirt.Tone(-1.1));
        canvas.Brush({at - half, at + half}, 2.4, dirt.light);
    }
}

void Sprigs(Step& step, const Stretch& road) {
    Dice& dice = step.dice;
    if (step.Text("surface", "turf") != "turf") return;
    for (double along = 8; along < road.Length() - 8; along += dice.Range(3, 16)) {
        const Point at =
            road.At(along, dice.Chance(0.6) ? LANE + dice.Range(1, 7) : -LANE - dice.Range(-1, 5));
        Tuft(step, at, dice.Range(3, 5.5), step.Pots().Tone(dice.Range(-0.4, 1)));
        // Noise decides by position, so flowers gather in patches and leave other ground bare. A
        // patch test made with the dice would scatter them evenly.
        if (!step.Has("flowers") || Noise(at, 45) < 0.1) continue;
        const Colour petal = dice.Pick(step.Colours("flowers"));
        for (int bloom = 0; bloom < 3; ++bloom)
            step.canvas.Fill(Ellipse(at + dice.Scatter(5, 2) - Point{0, 2}, 1.2, 1, 8), petal);
    }
}

void Tread(Step& step, Point at, double half, const Palette& pots) {
    Block(step, Box{at.x - half, at.y - 2, at.x + half, at.y + 4}.Corners(), pots, -0.5, 0.9);
    step.canvas.Stroke({at + Point{2 - half, -0.6}, at + Point{half - 2, -0.6}}, 2.4, pots.Tone(0.8));
}

void Cornice(Step& step, const Stretch& road) {
    const Palette pots = step.Pots();
    // The front face starts one pixel before the lane's edge. In `slab`, the taper draws in the
    // lower corners only, which narrows corbels downwards and leaves the cornice stones
    // rectangular.
    const double lip = step.Number("lip", 9), front = LANE + 1;
    Underside(step, road, lip + 17, pots.ink);
    const auto slab = [&](double from, double to, double top, double bottom, double taper, double tone) {
        Block(step,
              {road.At(from, top), road.At(to, top), road.At(to - taper, bottom),
               road.At(from + taper, bottom)},
              pots, tone, 0.9);
    };
    // The setting is both the switch and the spacing, and it must be positive because it alone
    // advances the loop. Corbels come before the stones and start a pixel above their lower edge,
    // so the stones cover the joint.
    if (step.Has("corbels"))
        for (double along = 6; along < road.Length() - 14; along += step.Number("corbels"))
            slab(along, along + 11, front + lip - 1, front + lip + 7, 0.8, -0.7);
    for (double along = 0, next = 0; along < road.Length(); along = next) {
        next = along + step.dice.Range(16, 30);
        // A remainder under 8 pixels is added to the last stone instead of becoming a sliver: on a
        // road 100 long, a stone that would end at 93 is drawn out to 100.
        if (next > road.Length() - 8) next = road.Length();
        slab(along, next, front, front + lip, 0, step.dice.Spread(0.2) - 0.3);
    }
}

void Flagstones(Step& step, const Stretch& road) {
    const Palette pots = step.Pots(step.Has("track") ? "track" : "colours");
    const double edge = LANE + 1.5;
    // The edges are built from At rather than Edge, so paving keeps its full width and square ends
    // instead of tapering.
    Line back, front;
    for (double along = 0; along <= road.Length(); along += STRIDE) {
        back.push_back(road.At(along, -edge));
        front.push_back(road.At(along, edge));
    }
    // The shade along the foot of the wall behind is what makes the road read as a floor.
    step.canvas.Atop([&] { step.canvas.Stroke(Moved(back, {0, -1}), 6, pots.ink.Thinned(0.14)); });
    step.canvas.Inked(Between(back, front), pots.Tone(0.7), pots.ink.Thinned(0.8), 1.6);
    constexpr int ROWS = 3;
    for (int row = 0; row < ROWS; ++row) {
        // The rows share the width equally. With an edge of 8 they meet at -2.67 and 2.67, between
        // -8 and 8.
        const double top = edge * (2.0 * row / ROWS - 1), bottom = top + edge * 2 / ROWS;
        for (double along = 2, next = 0; along < road.Length() - 6; along = next) {
            // Joints lean by 2 pixels each way, so starting at 2 and stopping at Length() - 2
            // makes the outermost corners land exactly on the road's ends.
            next = std::min(road.Length() - 2, along + step.dice.Range(12, 26));
            step.canvas.Inked({road.At(along + 2, top), road.At(next + 2, top), road.At(next - 2, bottom),
                               road.At(along - 2, bottom)},
                              pots.Tone(0.45 + row * 0.18 + step.dice.Spread(0.14)), pots.shade.Thinned(0.22),
                              0.6);
        }
    }
    step.canvas.Stroke(Moved(front, {0, -0.8}), 1.2, pots.light);
    // Treads are spaced for a rise of about 5.6 pixels each: a slope of 0.7 puts them 8 apart.
    // Gentle slopes are capped at 11, and so is level ground, where the division gives infinity.
    for (double along = 6; along < road.Length() - 4; along += std::min(11.0, 5.6 / road.Slope(along)))
        if (road.Slope(along) > 0.42) {
            Tread(step, road.At(along, 0), 11, pots);
        }
}

void Trestle(Step& step, const Stretch& road) {
    const Palette wood = step.Pots();
    if (step.Number("shadow", 0) > 0) Underside(step, road, 20, wood.ink);
    // Rounding up keeps each bay at 38 pixels or less: a road of 100 gets 3 bays of 33.3.
    const double bays = std::ceil(road.Length() / 38), bay = road.Length() / bays;
    const auto post = [&](double index) {
        return road.At(std::clamp(index * bay, 3.0, road.Length() - 3), -LANE);
    };
    const Point rail{0, -step.Number("rail", 0)};
    // There is one more post than there are bays. Each rope is drawn before both posts that hold
    // it, so the posts cover its ends. Without a rail height the loop doesn't run at all.
    for (double i = 0; i <= bays && rail.y < 0; ++i) {
        if (i < bays)
            for (const double height : {0.85, 0.45})
                Rope(step.canvas, Bow(post(i) + rail * height, post(i + 1) + rail * height, {0, 3}), 1.2,
                     step.Pots("hemp"));
        Beam(step, post(i), post(i) + rail + step.dice.Scatter(1, 1), 3.6, wood);
    }
    for (double i = 0; i < bays; ++i)
        Beam(step, road.At(i * bay, LANE + 4), road.At((i + 1) * bay, LANE + 4), 6.5, wood);
}

void Planks(Step& step, const Stretch& road) {
    for (double along = 0, next = 0; along < road.Length(); along = next) {
        // The end isn't clamped, so the last plank can stick out past the road by less than 9
        // pixels.
        next = along + step.dice.Range(6, 9);
        const double back = -LANE - step.dice.Range(0, 2), front = LANE + step.dice.Range(0.5, 3);
        Block(step,
              {road.At(along + 1.5, back), road.At(next + 1.5, back), road.At(next - 1, front),
               road.At(along - 1, front)},
              step.Pots(), 0.5 + step.dice.Spread(0.3), 0.75);
    }
}

// A link that runs nearly straight up the picture leads away from the eye, up a flight of steps.
void Flight(Step& step, Point from, Point to) {
    // After the swap `from` is the upper end, so treads are painted from the far top to the near
    // bottom, each overlapping the one behind. They widen on the way, from a half width of 12.5
    // towards 15.5.
    if (from.y > to.y) std::swap(from, to);
    const Palette pots = step.Pots(step.Has("track") ? "track" : "colours");
    const Line treads = Resampled({from, to - (to - from).Unit() * LANE}, 5.5);
    for (size_t i = 0; i < treads.size(); ++i) {
        Tread(step, treads[i], 12.5 + 3 * double(i) / double(treads.size()), pots);
    }
}

}  // namespace

// Collects the ways to paint and marks their links as grounded, so a later call without explicit
// routes passes over them. Without routes from "along", it takes the links whose climb matches and
// that still need ground.
std::vector<Line> ClaimWays(Step& step, bool climbs) {
    const Layout& layout = step.scene.layout;
    std::vector<std::vector<std::string>> routes = step.Routes("along");
    if (routes.empty()) {
        for (const Layout::Link& link : layout.links) {
            if (link.climb != climbs || !link.NeedsGround() ||
                step.scene.groundedLinks.contains({link.from, link.to}))
                continue;
            // Links join into one route only when each starts where the previous one ended: A-B,
            // B-C, D-E gives A-B-C and D-E. The order of layout.links therefore decides how the
            // ways are divided.
            if (routes.empty() || routes.back().back() != link.from) routes.push_back({link.from});
            routes.back().push_back(link.to);
        }
    }
    std::vector<Line> lines;
    for (const std::vector<std::string>& route : routes) {
        for (size_t i = 1; i < route.size(); ++i) {
            step.scene.groundedLinks.insert({route[i - 1], route[i]});
            // Both directions are recorded because the test above looks up a link only as it is
            // written in the layout.
            step.scene.groundedLinks.insert({route[i], route[i - 1]});
        }
        // With "along" set, the routes serve only to claim links, and the geometry comes from
        // step.Lines.
        if (step.Has("along")) continue;
        Line& line = lines.emplace_back();
        for (const std::string& node : route) line.push_back(layout.Node(node));
    }
    return step.Has("along") ? step.Lines("along") : lines;
}

void PaintRoad(Step& step) {
    // A way is cut into stretches wherever it doubles back or turns into a flight of steps.
    std::vector<Stretch> stretches;
    std::vector<std::pair<Point, Point>> flights;
    for (const Line& way : ClaimWays(step, false)) {
        Line run{way.front()};
        const auto endRun = [&](Point restart) {
            // A run of a single point has no direction and is dropped. This happens when a way
            // starts with a flight or has two in a row.
            if (run.size() > 1) stretches.emplace_back(run, step.Number("overrun", 24));
            run = {restart};
        };
        for (size_t i = 1; i < way.size(); ++i) {
            const Point leg = way[i] - way[i - 1];
            // A leg 20 across and 60 down becomes a flight, as 20 is less than 27; one 30 across
            // stays road.
            if (std::abs(leg.x) < 0.45 * std::abs(leg.y)) {
                flights.emplace_back(way[i - 1], way[i]);
                endRun(way[i]);
                continue;
            }
            // A negative product means that the leg goes against the run so far. A run of one
            // point has a width of zero, so its first leg is always accepted.
            if (leg.x * (run.back().x - run.front().x) < 0) endRun(way[i - 1]);
            run.push_back(way[i]);
        }
        endRun({});
    }

    // Each coat goes on every stretch before the next, so that roads merge where they fork.
    using Coat = void (*)(Step&, const Stretch&);
    // The order within a list is the order of painting. On turf, Track follows Sprigs so that the
    // dirt covers whatever grass reaches into the lane, and Planks follows Trestle to hide the
    // feet of its posts.
    static const std::map<std::string, std::vector<Coat>> SURFACES = {
        {"turf", {Overhang, Verge, Sprigs, Track}},
        {"drift", {Overhang, Verge, Track}},
        {"paving", {Cornice, Flagstones}},
        {"planks", {Trestle, Planks}}};
    const auto coats = SURFACES.find(step.Text("surface", "turf"));
    if (coats == SURFACES.end()) throw std::runtime_error("there is no such surface");
    // Haze goes behind all the roads before any coat, or the band above one stretch would pale
    // another already painted there.
    for (const Stretch& stretch : stretches) Backlight(step, stretch);
    for (const Coat coat : coats->second)
        for (const Stretch& stretch : stretches) coat(step, stretch);
    for (const auto& [from, to] : flights) Flight(step, from, to);
}

}  // namespace paint
