/*
 * Keeps named definitions from XML files and renders the SVG ones. Load fills the tables, where
 * Style and Prop look names up and throw if there is none. Draw makes a small document out of one
 * group, fogs its colours, and parses the text only if the same text has not been drawn before.
 */
#include "Library.h"

#include <cstdio>
#include <sstream>

#include "Layout.h"

namespace paint {
namespace {

// The same square as the viewBox below, so one SVG unit is one canvas unit and the drawing's
// origin falls on the canvas's.
constexpr RsvgRectangle VIEWPORT{-1000, -1000, 2000, 2000};

// The group as a document of its own, with the definitions and the pen of the file that it came from.
std::string Standalone(pugi::xml_node drawing, const std::string& accent, const Canvas& canvas) {
    const pugi::xml_node root = drawing.parent();
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-1000 -1000 2000 2000" color=")" << accent
        << '"';
    // An enlarged drawing keeps a fine line, and a distant one loses it.
    const double scale = (canvas.ToWorld({1, 0}) - canvas.ToWorld({})).Length();
    // The pen is divided by the scale in half steps, never below 1: a scale of 1.3 counts as 1.5.
    // The steps also let near sizes share one parsed text.
    svg << R"( stroke-linejoin="round" stroke-linecap="round" stroke-width=")"
        << root.attribute("stroke-width").as_double(1) / std::max(1.0, std::round(scale * 2) / 2)
        << R"(" stroke-opacity=")" << Clamp01(1.1 - canvas.fog.amount * 1.3) << R"(">)";
    root.child("defs").print(svg);
    drawing.print(svg);
    svg << "</svg>";
    return svg.str();
}

std::string WithFog(std::string svg, const Canvas& canvas) {
    constexpr size_t LENGTH = sizeof "#rrggbb" - 1;
    for (size_t at = svg.find("\"#"); at != std::string::npos; at = svg.find("\"#", at + 1)) {
        // Takes only a quoted # with exactly six lower-case hex digits; other notations keep their
        // colour. The new text is as long as the old, so the search position stays right.
        if (svg.find_first_not_of("0123456789abcdef", at + 2) != at + 1 + LENGTH) continue;
        const Colour colour = canvas.Fogged(Colour::Parse(svg.substr(at + 1, LENGTH)));
        const auto byte = [](double channel) { return unsigned(std::lround(channel * 255)) & 255; };
        char text[LENGTH + 1];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(colour.red), byte(colour.green),
                      byte(colour.blue));
        svg.replace(at + 1, LENGTH, text);
    }
    return svg;
}

pugi::xml_node Find(const std::map<std::string, pugi::xml_node>& table, const std::string& kind,
                    const std::string& name) {
    const auto found = table.find(name);
    if (found == table.end()) throw std::runtime_error("there is no " + kind + " \"" + name + "\"");
    return found->second;
}

}  // namespace

pugi::xml_node Library::Load(const std::filesystem::path& file) {
    // The tables hold handles into the documents, so these must live as long as the library; a
    // list does not move them as it grows.
    const pugi::xml_node root = m_documents.emplace_back(LoadXml(file)).document_element();
    for (pugi::xml_node style : root.children("style")) m_styles[style.attribute("id").value()] = style;
    // Both kinds share one table, and a group replaces a recipe of the same id in the same file.
    for (const char* kind : {"recipe", "g"})
        for (pugi::xml_node prop : root.children(kind)) m_props[prop.attribute("id").value()] = prop;
    return root;
}

pugi::xml_node Library::Style(const std::string& name) const {
    return Find(m_styles, "style", name);
}

pugi::xml_node Library::Prop(const std::string& name) const {
    return Find(m_props, "prop", name);
}

void Library::Draw(Canvas& canvas, pugi::xml_node drawing, const std::string& accent) {
    const std::string svg = WithFog(Standalone(drawing, accent, canvas), canvas);
    std::shared_ptr<RsvgHandle>& handle = m_parsed[svg];
    // The slot stays empty if parsing throws, so a later call tries again.
    if (!handle) {
        RsvgHandle* parsed =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
        if (!parsed) throw std::runtime_error("the drawing is not valid SVG");
        handle.reset(parsed, g_object_unref);
    }
    // Clears any path left on the context, so that it cannot mix with the drawing's own.
    cairo_new_path(canvas.Context());
    if (!rsvg_handle_render_document(handle.get(), canvas.Context(), &VIEWPORT, nullptr))
        throw std::runtime_error("the drawing cannot be rendered");
}

}  // namespace paint
