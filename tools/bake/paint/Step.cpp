/*
 * Turns the attributes of a scene element into the numbers, colours, lines and shapes to paint
 * with. The readers go through Attribute, which finds the value on the element or along its chain
 * of styles; Split then cuts the text and ParseNumber or ParsePoint reads the pieces. Lines also
 * asks the layout for node positions, and Region builds on Outline for the step and its holes.
 * Text that cannot be read as a number or a point ends in a std::runtime_error.
 */
#include "Step.h"

#include <charconv>
#include <sstream>

namespace paint {
namespace {

// Empty pieces are dropped, so "1  2" cut at spaces gives two pieces and an empty text gives none.
// Lines relies on this when it looks at a word's first character.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    for (std::string piece; std::getline(stream, piece, separator);)
        if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

double ParseNumber(const std::string& text) {
    double number = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Stopping early counts as a failure too, so "12px" is refused and not read as 12.
    if (fault != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("\"" + text + "\" is not a number");
    return number;
}

Point ParsePoint(const std::string& text) {
    const std::vector<std::string> pair = Split(text, ',');
    if (pair.size() != 2) throw std::runtime_error("\"" + text + "\" is not a point");
    return {ParseNumber(pair[0]), ParseNumber(pair[1])};
}

// Only what places a step seeds it: trying another colour or size keeps its shapes.
uint32_t SeedOf(pugi::xml_node element, uint32_t seed) {
    // Read from the element itself and not from its style; an attribute that is missing adds
    // nothing to the seed.
    for (const char* name : {"at", "along", "points", "rect", "ellipse", "y", "seed"})
        for (const char letter : std::string_view(element.attribute(name).value()))
            seed = (seed ^ uint32_t(letter)) * 16777619U;
    return seed;
}

}  // namespace

Step::Step(Scene& scene, Canvas& canvas, pugi::xml_node element, uint32_t salt)
    : scene(scene), canvas(canvas), element(element), salt(salt), dice(SeedOf(element, salt)) {}

pugi::xml_attribute Step::Attribute(const char* name) const {
    pugi::xml_node source = element;
    // The element's own value wins over its style's. When the chain ends without the name, the
    // result is a null attribute, which Has reports as false.
    while (!source.attribute(name) && source.attribute("style"))
        source = scene.library.Style(source.attribute("style").value());
    return source.attribute(name);
}

std::string Step::Text(const char* name, const std::string& otherwise) const {
    return Has(name) ? Attribute(name).value() : otherwise;
}

std::vector<std::string> Step::Words(const char* name) const {
    return Split(Text(name), ' ');
}

std::vector<double> Step::Numbers(const char* name, size_t atLeast) const {
    std::vector<double> numbers;
    for (const std::string& word : Words(name)) numbers.push_back(ParseNumber(word));
    if (numbers.size() < atLeast)
        throw std::runtime_error(std::string(name) + " needs " + std::to_string(atLeast) + " number(s)");
    return numbers;
}

double Step::Roll(const char* name, double otherwise) {
    // Returns before throwing, so a missing attribute does not shift the later throws of the dice.
    // With "3 7" the range is 3 to 7, with "5" it is 5 to 5.
    if (!Has(name)) return otherwise;
    const std::vector<double> range = Numbers(name, 1);
    return dice.Range(range.front(), range.back());
}

std::vector<Colour> Step::Colours(const char* name, size_t atLeast) const {
    std::vector<Colour> colours;
    for (const std::string& word : Words(name)) colours.push_back(Colour::Parse(word));
    if (colours.size() < atLeast)
        throw std::runtime_error(std::string(name) + " needs " + std::to_string(atLeast) + " colour(s)");
    return colours;
}

Palette Step::Pots(const char* name) const {
    const std::vector<Colour> pots = Colours(name, 3);
    Palette palette{pots[0], pots[1], pots[2], pots.back()};
    // The pen gives out sooner than the brush: distant scenery has no line.
    palette.ink = Mix(palette.ink, palette.shade, canvas.fog.amount * 2);
    return palette;
}

std::vector<std::string> Step::NodesOf(const std::string& word) const {
    const size_t dots = word.find("..");
    if (dots == std::string::npos) return {word};
    return scene.layout.Route(word.substr(0, dots), word.substr(dots + 2));
}

std::vector<Line> Step::Lines(const char* name) const {
    std::vector<Line> lines;
    for (const std::string& text : Split(Text(name), ';')) {
        Line line;
        for (const std::string& word : Split(text, ' ')) {
            // A word that begins with a letter names nodes, and other words are points. An offset
            // applies to each node of a route: "a..c@0,5" moves the whole stretch by 5 in y.
            if (!std::isalpha(word.front())) {
                line.push_back(ParsePoint(word));
                continue;
            }
            const size_t mark = word.find('@');
            const Point offset = mark == std::string::npos ? Point{} : ParsePoint(word.substr(mark + 1));
            for (const std::string& node : NodesOf(word.substr(0, mark)))
                line.push_back(scene.layout.Node(node) + offset);
        }
        if (!line.empty()) lines.push_back(line);
    }
    if (lines.empty()) throw std::runtime_error(std::string(name) + " needs points");
    return lines;
}

std::vector<std::vector<std::string>> Step::Routes(const char* name) const {
    std::vector<std::vector<std::string>> routes;
    // Offsets are cut off, as just the names matter here. Unlike in Lines, a missing attribute
    // gives an empty list and no error.
    for (const std::string& text : Split(Text(name), ';')) {
        std::vector<std::string>& route = routes.emplace_back();
        for (const std::string& word : Split(text, ' '))
            for (const std::string& node : NodesOf(word.substr(0, word.find('@')))) route.push_back(node);
    }
    return routes;
}

Line Step::Outline() const {
    if (Has("points")) return Points("points");
    if (Has("rect")) {
        const std::vector<double> sides = Numbers("rect", 4);
        return Box{sides[0], sides[1], sides[2], sides[3]}.Corners();
    }
    if (Has("ellipse")) {
        const std::vector<double> oval = Numbers("ellipse", 4);
        return Ellipse({oval[0], oval[1]}, oval[2], oval[3], 64);
    }
    if (Has("arch")) {
        const std::vector<double> arch = Numbers("arch", 4);
        return Arch({arch[0], arch[1]}, arch[2], arch[3]);
    }
    return canvas.Bounds().Corners();
}

Shape Step::Region() const {
    // A hole's own "smooth" and "rough" win; otherwise it takes the step's. Rounding comes before
    // roughening, so that it does not smooth the roughness away. With a rough of 3 the line is
    // divided at 10, then wobbled with 3 and 21 and again with 1.5 and 3.
    const auto worn = [&](const Step& step) {
        Line line = step.Outline();
        if (const double radius = step.Number("smooth", Number("smooth", 0)); radius > 0)
            line = Rounded(line, true, radius);
        if (const double rough = step.Number("rough", Number("rough", 0)); rough > 0)
            line = Wobbled(Wobbled(Divided(Closed(line), 4 + rough * 2), rough, rough * 7), rough / 2, rough);
        return line;
    };
    Shape shape{worn(*this)};
    // Each hole is read as a step of its own; one without a shape takes the whole canvas as its
    // outline.
    for (pugi::xml_node hole : element.children("hole"))
        shape.holes.push_back(worn(Step(scene, canvas, hole, salt)));
    return shape;
}

}  // namespace paint
