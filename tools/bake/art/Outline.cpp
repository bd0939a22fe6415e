/*
 * Reduces SVG elements to path data, so that one outline can serve as fill, clip and stroke alike.
 * OutlineOf passes a path's data through, builds circles, ellipses and rectangles from the same
 * rounded box, and sets text as glyph outlines from fonts that are read once and kept.
 * LinearPartOf works apart from this, on transforms, and drops their shifts.
 */
#include "Outline.h"

#include <map>
#include <numbers>
#include <stdexcept>

#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/display/ArtXml.h"
#include "platform/text/Font.h"

using namespace ArtXml;

namespace {

// The space at the end keeps the next number apart.
std::string Pair(double x, double y) {
    return Short(x) + ' ' + Short(y) + ' ';
}

// Runs clockwise from the end of the top left corner, with a quarter arc at each corner. Radii of
// half the sides leave no straight runs, which makes an ellipse; zero radii leave a plain box.
// Larger radii would make the runs go backwards.
std::string RoundedBox(const Rect& box, double rx, double ry) {
    const auto arcTo = [&](double x, double y) { return 'A' + Pair(rx, ry) + "0 0 1 " + Pair(x, y); };
    return 'M' + Pair(box.x + rx, box.y) + 'H' + Short(box.Right() - rx) + arcTo(box.Right(), box.y + ry) +
           'V' + Short(box.Bottom() - ry) + arcTo(box.Right() - rx, box.Bottom()) + 'H' + Short(box.x + rx) +
           arcTo(box.x, box.Bottom() - ry) + 'V' + Short(box.y + ry) + arcTo(box.x + rx, box.y) + 'Z';
}

const Font& LoadFont(const std::filesystem::path& file) {
    struct Loaded {
        // The table must stay declared before the font, which is built from it.
        explicit Loaded(std::string text) : table(std::move(text)), font(table) {}
        std::string table;
        Font font;
    };
    // A map does not move its entries when it grows, so the references returned earlier stay
    // valid.
    static std::map<std::filesystem::path, Loaded> fonts;
    if (!fonts.contains(file)) {
        auto table = ReadFile(file);
        if (!table) throw std::runtime_error("unknown font \"" + file.stem().string() + '"');
        fonts.try_emplace(file, std::move(*table));
    }
    return fonts.at(file).font;
}

std::string Lettering(pugi::xml_node element, const std::filesystem::path& fontFolder) {
    const Font& font = LoadFont(fontFolder / (std::string(Text(element, "font", "bold")) + ".font"));
    const double size = Number(element, "font-size", 12);
    const std::u32string text = DecodeUtf8(Trim(element.child_value()));

    // Where each letter starts, followed by the width of the whole line. Advances of 0.6 and 0.5
    // at size 10 with a spacing of 1 give 0, 7 and 13.
    std::vector<double> pens{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For the last letter, text[i + 1] is the terminating zero that a string guarantees.
        const double advance = font.GlyphFor(text[i]).advance + font.Kerning(text[i], text[i + 1]);
        pens.push_back(pens.back() + advance * size + Number(element, "letter-spacing", 0));
    }
    const double anchor = Choice(element, "text-anchor", {"start", "middle", "end"}) / 2.0;
    const Vec2 start{Number(element, "x", 0) - pens.back() * anchor, Number(element, "y", 0)};

    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
        font.GlyphFor(text[i]).Trace(start + Vec2{pens[i], 0}, size,
                                     [&path](char verb, std::span<const Vec2> points) {
                                         path += verb;
                                         for (const Vec2 point : points) path += Pair(point.x, point.y);
                                     });
    }
    return path;
}

}  // namespace

std::string Short(double value) {
    return ToText(std::round(value * 1000) / 1000);
}

std::string OutlineOf(pugi::xml_node element, const std::filesystem::path& fontFolder) {
    const std::string kind = element.name();
    const auto number = [element](const char* name) { return Number(element, name, 0); };
    if (kind == "path") return element.attribute("d").value();
    if (kind == "text") return Lettering(element, fontFolder);
    if (kind == "polygon") return 'M' + std::string(Text(element, "points")) + 'Z';
    if (kind == "circle" || kind == "ellipse") {
        // An r attribute takes the place of both radii.
        const double rx = Number(element, "r", number("rx"));
        const double ry = Number(element, "r", number("ry"));
        return RoundedBox(Rect::Around({number("cx"), number("cy")}, 2 * rx, 2 * ry), rx, ry);
    }
    if (kind == "rect") {
        const Rect box{number("x"), number("y"), number("width"), number("height")};
        // Without ry, rx serves for both. Capping at half the side keeps the box valid: rx 30 on a
        // width of 40 becomes 20.
        return RoundedBox(box, std::min(number("rx"), box.width / 2),
                          std::min(Number(element, "ry", number("rx")), box.height / 2));
    }
    throw std::runtime_error("a <" + kind + "> cannot be the silhouette of a form");
}

Matrix LinearPartOf(std::string_view transform) {
    Matrix linear;
    for (const std::string_view step : Split(transform, ')')) {
        const auto halves = Split(step, '(');
        // Skips what follows the last bracket, which has no step in it.
        if (halves.size() != 2) continue;
        std::vector<double> n;
        for (const std::string_view word : Words(halves[1])) n.push_back(LeadingNumber(word).value_or(0));
        if (n.empty()) continue;

        if (halves[0].find("scale") != step.npos) {
            // A single factor holds for both axes, as n.back() is then n[0]. With "scale(2 3)" it
            // is the 3.
            linear = linear * Matrix{n[0], 0, 0, n.back()};
        } else if (halves[0].find("rotate") != step.npos) {
            // A centre given after the angle would add just a shift, so it can be ignored here.
            const Vec2 axis = Vec2::FromAngle(n[0] * std::numbers::pi / 180);
            linear = linear * Matrix{axis.x, axis.y, -axis.y, axis.x};
        } else if (halves[0].find("matrix") != step.npos && n.size() == 6) {
            linear = linear * Matrix{n[0], n[1], n[2], n[3]};
        }
    }
    return linear;
}
