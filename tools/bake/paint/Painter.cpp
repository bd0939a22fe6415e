/*
 * Runs the painting steps read from XML. PaintSteps makes a Step for each child element and
 * PaintStep finds its brush by element name, wrapping it in fog, shadow, blend and veils. Brushes
 * such as group, land and picture call PaintSteps again for their own children, so steps nest to
 * any depth. Besides paint on the canvas, steps leave pictures, covers and openings in the shared
 * scene, and CutOverlay needs these once the painting is done. Errors travel up as exceptions that
 * name the innermost failing step.
 */
#include "Brushes.h"

namespace paint {
namespace {

// An error that already says which step it came from.
struct StepError : std::runtime_error {
    using runtime_error::runtime_error;
};

// A recipe is a list of steps, run here with a salt from the dice of the step that asked for it.
// Any other prop is drawn by the library with one of the "accent" colours, or with a fixed blue.
void PaintNamedProp(Step& step, const std::string& name) {
    const pugi::xml_node prop = step.scene.library.Prop(name);
    if (prop.name() == std::string("recipe"))
        PaintSteps(step, prop, step.dice.Seed());
    else
        step.scene.library.Draw(step.canvas, prop,
                                step.Has("accent") ? step.dice.Pick(step.Words("accent")) : "#3563a8");
}

// Mirrors by making the horizontal scale negative, so "flip" is the chance of that: 0.5 turns
// about half of the marks round. "tall" stretches the height alone, and "turn" is in degrees.
void Place(Step& step, Point at, const Canvas::Marks& marks) {
    const double scale = step.Roll("scale", 1);
    const double facing = step.dice.Chance(step.Number("flip", 0)) ? -1 : 1;
    step.canvas.Placed(at, {scale * facing, scale * step.Number("tall", 1)}, step.Roll("turn", 0) * PI / 180,
                       marks);
}

void PaintGroup(Step& step) {
    const auto children = [&] { PaintSteps(step, step.element, step.salt); };
    // The region is read and clipped inside the placement, so it moves, turns and scales with the
    // group.
    Place(step, step.At(),
          [&] { step.HasShape() ? step.canvas.Within(step.Region(), children) : children(); });
}

// A sheet of its own for solid ground, so that shadows fall on it and not on the sky behind.
void PaintLand(Step& step) {
    step.canvas.Layer(step.canvas.Bounds(), 1, [&] { PaintSteps(step, step.element, step.salt); });
}

void PaintProp(Step& step) {
    // Without "at" the prop is still placed once, at a default Point. The name is picked anew for
    // each point.
    for (Point at : step.Has("at") ? step.Points("at") : Line{{}})
        Place(step, at, [&] { PaintNamedProp(step, step.dice.Pick(step.Words("name"))); });
}

// Keeps scattered props off tower spots, signs and the ends of certain links: climbs, interior
// ones and those steeper than they are wide. With a "clear" of 30, a prop is dropped when one of
// these lies less than 30 across and less than 40 up or down. The default of 0 drops nothing.
bool CrowdsThePlay(const Step& step, Point at) {
    constexpr double HEADROOM = 40;
    const Layout& layout = step.scene.layout;
    const auto near = [&, world = step.canvas.ToWorld(at), clear = step.Number("clear", 0)](Point other) {
        return std::abs(other.x - world.x) < clear && std::abs(other.y - world.y) < HEADROOM;
    };
    return std::ranges::any_of(layout.spots, near, &Layout::Piece::centre) ||
           std::ranges::any_of(layout.signs, near, &Layout::Piece::centre) ||
           std::ranges::any_of(layout.links, [&](const Layout::Link& link) {
               const Point leg = layout.Node(link.to) - layout.Node(link.from);
               return (link.climb || link.IsInside() || std::abs(leg.y) > std::abs(leg.x)) &&
                      (near(layout.Node(link.from)) || near(layout.Node(link.to)));
           });
}

void PaintScatter(Step& step) {
    Line places;
    if (step.Has("along")) {
        const double every = step.Number("every");
        for (const Line& line : step.Lines("along")) {
            // Points one unit apart let an index stand for the distance along the line. With an
            // "every" of 20 the gaps run from 6 to 34.
            const Line fine = Resampled(line, 1);
            for (double along = step.dice.Range(0, every); along < double(fine.size());
                 along += every * step.dice.Range(0.3, 1.7))
                places.push_back(fine[size_t(along)] + Point{0, step.Roll("dy", 0)});
        }
    } else {
        const Shape region = step.Region();
        // The count is of tries, not of props: points that fall in the box but outside the region
        // are not replaced, so a region filling half its box gets about half the count.
        for (double tries = step.Number("count"); tries > 0; --tries)
            if (const Point at = step.dice.Within(BoundsOf(region.outline)); region.Contains(at))
                places.push_back(at);
    }
    // Lower places are painted later and so overlap those behind them.
    std::ranges::stable_sort(places, {}, &Point::y);
    for (Point at : places)
        if (!CrowdsThePlay(step, at))
            Place(step, at, [&] { PaintNamedProp(step, step.dice.Pick(step.Words("name"))); });
}

const Layout::Piece& SceneryNamed(const Step& step, const std::string& name) {
    const std::vector<Layout::Piece>& scenery = step.scene.layout.scenery;
    const auto found = std::ranges::find(scenery, name, &Layout::Piece::picture);
    if (found == scenery.end()) throw std::runtime_error("the layout has no picture \"" + name + "\"");
    return *found;
}

// Paints onto a separate sheet centred on the layout piece and leaves the current canvas alone.
// The fog is copied because it belongs to the canvas, and PaintStep has just set it there. Once
// stored, the picture makes OverlayFor skip that piece.
void PaintPicture(Step& step) {
    const Layout::Piece& piece = SceneryNamed(step, step.Text("name"));
    const Point half = Point{step.Number("width"), step.Number("height")} * 0.5;
    Canvas sheet(BoundsOf({piece.centre - half, piece.centre + half}));
    sheet.fog = step.canvas.fog;
    Step onSheet(step.scene, sheet, step.element, step.salt);
    PaintSteps(onSheet, step.element, step.salt);
    step.scene.pictures.emplace(piece.picture, sheet);
}

void Ignore(Step&) {}

// Elements mapped to Ignore hold data for other steps, as "hole" does for PaintMass. They must
// still be listed, since PaintStep throws on an unknown name.
const std::map<std::string, void (*)(Step&)> BRUSHES = {
    {"beam", PaintBeam},       {"climb", PaintClimb},     {"cloud", PaintCloud},
    {"door", PaintDoor},       {"fall", PaintFall},       {"foliage", PaintFoliage},
    {"footing", PaintFooting}, {"glow", PaintGlow},       {"group", PaintGroup},
    {"hills", PaintHills},     {"hole", Ignore},          {"land", PaintLand},
    {"limb", PaintLimb},       {"mass", PaintMass},       {"merlons", PaintMerlons},
    {"peaks", PaintPeaks},     {"picture", PaintPicture}, {"pine", PaintPine},
    {"prop", PaintProp},       {"rays", PaintRays},       {"recipe", Ignore},
    {"region", Ignore},        {"road", PaintRoad},       {"scatter", PaintScatter},
    {"sky", PaintSky},         {"sockets", PaintSockets}, {"specks", PaintSpecks},
    {"spikes", PaintSpikes},   {"stone", PaintStone},     {"streaks", PaintStreaks},
    {"style", Ignore},         {"tree", PaintTree},       {"vines", PaintVines},
    {"wash", PaintWash},       {"water", PaintWater},     {"g", Ignore},
};

cairo_operator_t BlendOf(const Step& step) {
    static const std::map<std::string, cairo_operator_t> BLENDS = {
        {"over", CAIRO_OPERATOR_OVER},         {"add", CAIRO_OPERATOR_ADD},
        {"multiply", CAIRO_OPERATOR_MULTIPLY}, {"screen", CAIRO_OPERATOR_SCREEN},
        {"overlay", CAIRO_OPERATOR_OVERLAY},   {"atop", CAIRO_OPERATOR_ATOP},
        {"erase", CAIRO_OPERATOR_DEST_OUT}};
    const auto found = BLENDS.find(step.Text("blend", "over"));
    if (found == BLENDS.end()) throw std::runtime_error("there is no such blend");
    return found->second;
}

// "y0 y1 strength": what the step painted turns to a colour from one height to another.
void Veil(Step& step, const char* name, const Box& box, Colour colour,
          cairo_operator_t blend = CAIRO_OPERATOR_ATOP) {
    // With "100 300 0.5" the colour is clear at height 100, a quarter strong at 200 and half
    // strong at 300.
    if (!step.Has(name)) return;
    const std::vector<double> veil = step.Numbers(name, 3);
    step.canvas.With(blend, [&] {
        step.canvas.Fill(box.Corners(),
                         Gradient{{0, veil[0]}, {0, veil[1]}, {colour.Thinned(0), colour.Thinned(veil[2])}});
    });
}

// These act on the step's own paint, so the step needs a layer; straight on the canvas they would
// also change what earlier steps left there.
constexpr const char* NEEDS_LAYER[] = {"mist", "dark", "fade", "opacity"};

// What every kind of step can ask for: distance, veils, opacity, a blend and a part in the overlays.
void PaintStep(Step& step) {
    const auto brush = BRUSHES.find(step.element.name());
    if (brush == BRUSHES.end()) throw std::runtime_error("there is no such step");
    if (step.element.name() == std::string("style")) return;  // its attributes are for others

    Canvas& canvas = step.canvas;
    const Fog outer = canvas.fog;
    if (step.Has("air")) canvas.fog.air = step.Paint("air");
    // Nested fogs combine by what they let through: 0.5 outside and 0.2 here give 1 - 0.5 * 0.8 =
    // 0.6. The outer fog is put back below for the next step.
    canvas.fog.amount = 1 - (1 - outer.amount) * (1 - step.Number("fog", 0));
    if (step.HasShape() && step.Has("cast")) CastShadow(step, step.Region());
    canvas.With(BlendOf(step), [&] {
        if (std::ranges::none_of(NEEDS_LAYER, [&](const char* name) { return step.Has(name); }))
            return brush->second(step);
        constexpr double OVERHANG = 60;
        // With "at" the brush places its marks elsewhere, so the region's box would not fit them
        // and a large fixed box is used.
        const bool bounded = step.HasShape() && !step.Has("at");
        const Box box =
            bounded ? BoundsOf(step.Region().outline).Grown(OVERHANG) : Box{-2000, -2000, 2000, 2000};
        canvas.Layer(box, step.Number("opacity", 1), [&] {
            brush->second(step);
            if (step.Has("dark"))
                Veil(step, "dark", box, step.Has("gloom") ? step.Paint("gloom") : step.Pots().ink);
            Veil(step, "mist", box, canvas.fog.air);
            // Comes last so that it fades the other veils along with the paint.
            Veil(step, "fade", box, Colour{}, CAIRO_OPERATOR_DEST_OUT);
        });
    });
    canvas.fog = outer;

    // Recorded for CutOverlay: a cover adds an area to hide to the named overlay, and an opening
    // is cleared from each overlay that is cut.
    if (step.Has("cover"))
        step.scene.covers.emplace(SceneryNamed(step, step.Text("cover")).picture, step.Region());
    if (step.Has("open")) step.scene.openings.push_back(step.Region().outline);
}

std::string Describe(pugi::xml_node element) {
    std::string text = std::string("<") + element.name();
    for (pugi::xml_attribute attribute : element.attributes())
        text +=
            std::string(" ") + attribute.name() + "=\"" + std::string(attribute.value()).substr(0, 24) + "\"";
    return text + ">";
}

}  // namespace

// The children share one salt. StepError must be caught before std::exception, its base: it passes
// through unchanged, so the message names the innermost step and not each parent as well.
void PaintSteps(Step& outer, pugi::xml_node parent, uint32_t salt) {
    for (pugi::xml_node element : parent.children()) {
        try {
            Step step(outer.scene, outer.canvas, element, salt);
            PaintStep(step);
        } catch (const StepError&) {
            throw;
        } catch (const std::exception& error) {
            throw StepError(Describe(element) + ": " + error.what());
        }
    }
}

}  // namespace paint
