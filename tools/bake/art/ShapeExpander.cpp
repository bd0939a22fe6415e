/*
 * Rewrites one shape of a drawing as an SVG document of its own, with its forms, inks and colour
 * swaps turned into plain elements. Expand sets up the root, then Copy walks the tree, handing
 * references to CopyUse and forms to CopyForm, which stacks their layers. A Style is passed down
 * by value, so what an element sets reaches its descendants but not its siblings. Gradients and
 * other targets of links are copied into m_defs by Import under new ids. An expander should serve
 * for one Expand, since its document and imports accumulate.
 */
#include "ShapeExpander.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "Outline.h"
#include "platform/Numbers.h"
#include "platform/display/ArtXml.h"

using namespace ArtXml;

namespace {

// In drawing coordinates, where y grows downwards: up and to the left.
constexpr Vec2 TOWARDS_LIGHT{-0.62, -0.78};
constexpr const char* SHADOW_COLOR = "#2a1a50";
constexpr double SHADOW_OPACITY = 0.3;
constexpr const char* HIGHLIGHT_COLOR = "#fff6d2";
constexpr double HIGHLIGHT_OPACITY = 0.42;
constexpr double HIGHLIGHT_DEPTH = 0.4;  // of the shadow's
constexpr double LINE_WIDTH = 0.7;       // of the outline's
// Deeper nesting is taken for a cycle, such as a use inside the element that it refers to, which
// would recurse without end.
constexpr int MAX_DEPTH = 64;

// Attributes that are ours, and mean nothing to a renderer.
const auto OWN_ATTRIBUTES =
    Words("id form ink ink-color shade shine swap pivot bounds bleed bake class font");

bool Is(pugi::xml_node element, std::string_view kind) {
    return element.name() == kind;
}

// A plain href wins over xlink:href. The leading '#' goes, as the index is keyed by bare ids.
std::string_view Reference(pugi::xml_node element) {
    const std::string_view link = Text(element, "href", element.attribute("xlink:href").value());
    return link.starts_with('#') ? link.substr(1) : link;
}

}  // namespace

// Gives the style that holds within an element: its own attributes where it has them, otherwise
// the outer values.
ShapeExpander::Style ShapeExpander::Style::Inside(pugi::xml_node element) const {
    Style inner = *this;
    if (++inner.depth > MAX_DEPTH) throw std::runtime_error("something uses itself");
    inner.ink = Number(element, "ink", ink);
    inner.inkColor = Text(element, "ink-color", inkColor.c_str());
    inner.shade = Number(element, "shade", shade);
    inner.shine = Number(element, "shine", shine);
    // Outer transforms stand on the left, in the order in which SVG nests them.
    inner.linear = linear * LinearPartOf(Text(element, "transform"));

    const auto colors = Words(Text(element, "swap"));
    if (colors.size() % 2 != 0) throw std::runtime_error("swap needs pairs of colours");
    // Each element with swaps adds a level of its own. Keys are in upper case so that "#ffaa00"
    // and "#FFAA00" match.
    if (!colors.empty()) inner.swaps.emplace_back();
    for (std::size_t i = 0; i < colors.size(); i += 2) inner.swaps.back()[ToUpper(colors[i])] = colors[i + 1];
    return inner;
}

std::string ShapeExpander::Style::Swapped(std::string value) const {
    if (!value.starts_with('#')) return value;
    // Goes from the innermost level outwards, feeding each result to the next: #AAA to #BBB inside
    // and #BBB to #CCC outside turn #AAA into #CCC. A level is consulted once, so it can also
    // exchange two colours.
    for (auto swap = swaps.rbegin(); swap != swaps.rend(); ++swap) {
        if (const auto pair = swap->find(ToUpper(value)); pair != swap->end()) value = pair->second;
    }
    return value;
}

ShapeExpander::ShapeExpander(const Index& index, std::filesystem::path fontFolder, Purpose purpose)
    : m_index(index), m_fontFolder(std::move(fontFolder)), m_purpose(purpose) {}

std::string ShapeExpander::Expand(pugi::xml_node shape, const Rect& view) {
    pugi::xml_node svg = m_document.append_child("svg");
    Set(svg, "xmlns", "http://www.w3.org/2000/svg");
    Set(svg, "viewBox",
        Short(view.x) + ' ' + Short(view.y) + ' ' + Short(view.width) + ' ' + Short(view.height));
    // The view fills the target exactly, with no margins added to keep proportions.
    Set(svg, "preserveAspectRatio", "none");
    Set(svg, "stroke-linecap", "round");
    Set(svg, "stroke-linejoin", "round");
    m_defs = svg.append_child("defs");
    // Starts from the style of the shape's parent, so that ink, shade or swaps set there hold for
    // the shape too. Copy adds the shape's own.
    Copy(shape, svg, Style().Inside(shape.parent()));

    std::ostringstream text;
    m_document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
}

void ShapeExpander::Copy(pugi::xml_node element, pugi::xml_node parent, const Style& outer) {
    // Drops comments and bare text between elements.
    if (element.type() != pugi::node_element) return;
    const Style style = outer.Inside(element);
    if (Is(element, "use")) return CopyUse(element, parent, style);
    if (element.attribute("form")) return CopyForm(element, parent, style);

    // Text becomes a path, so the result needs no font to render.
    const pugi::xml_node copy = parent.append_child(Is(element, "text") ? "path" : element.name());
    if (Is(element, "text")) Set(copy, "d", OutlineOf(element, m_fontFolder));
    // Set before the attributes are copied, so that the element's own stroke or width prevails.
    // Ink 2 gives a line of 1.4, and without ink the line is 0.7.
    if (Text(element, "class") == "line") Ink(copy, style, LINE_WIDTH * (style.ink > 0 ? style.ink : 1));
    CopyAttributes(element, copy, style);
    for (const pugi::xml_node child : element.children()) Copy(child, copy, style);
}

void ShapeExpander::CopyUse(pugi::xml_node use, pugi::xml_node parent, Style style) {
    const pugi::xml_node original = Find(Reference(use));
    // A clip path takes shapes, but no groups.
    if (Is(parent, "clipPath")) {
        const pugi::xml_node path = parent.append_child("path");
        Set(path, "d", OutlineOf(original, m_fontFolder));
        // The use's transform is the outer one, so it comes first.
        Set(path, "transform",
            std::string(Text(use, "transform")) + ' ' + original.attribute("transform").value());
        return;
    }
    pugi::xml_node group = parent.append_child("g");
    CopyAttributes(use, group, style);
    // The position becomes the translate below, since a group has no x or y.
    for (const char* name : {"x", "y", "href", "xlink:href"}) group.remove_attribute(name);
    Set(group, "transform",
        std::string(Text(use, "transform")) + " translate(" + Short(Number(use, "x", 0)) + ' ' +
            Short(Number(use, "y", 0)) + ')');

    // A form on the use makes a form of the original. The attribute goes on a scratch copy,
    // because setting it on the original would change every other use of it.
    if (!use.attribute("form")) return Copy(original, group, style);
    pugi::xml_document scratch;
    const pugi::xml_node asForm = scratch.append_copy(original);
    Set(asForm, "form", Text(use, "form"));
    Copy(asForm, group, style);
}

// Builds a form as a stack of layers that share one outline. For a group, the first child is the
// silhouette and its siblings are details clipped to it; any other element is its own silhouette.
// The order of the layers matters, as later ones cover earlier ones.
void ShapeExpander::CopyForm(pugi::xml_node form, pugi::xml_node parent, const Style& style) {
    const bool bDetailed = Is(form, "g");
    const pugi::xml_node silhouette = bDetailed ? form.first_child() : form;
    const pugi::xml_node drawn = Is(silhouette, "use") ? Find(Reference(silhouette)) : silhouette;
    const std::string outline = OutlineOf(drawn, m_fontFolder);
    const Style own = bDetailed ? style.Inside(silhouette) : style;

    // The group takes the form's transform, opacity and paint, so that they hold for every layer.
    pugi::xml_node group = parent.append_child("g");
    CopyAttributes(form, group, style);
    // Path data belongs to the layers, not to the group around them.
    group.remove_attribute("d");
    const auto addLayer = [&](pugi::xml_node to) {
        const pugi::xml_node path = to.append_child("path");
        Set(path, "d", outline);
        // The group carries just the form's own transform, so each layer must repeat that of the
        // silhouette.
        if (bDetailed && silhouette.attribute("transform"))
            Set(path, "transform", Text(silhouette, "transform"));
        // Inside a clip path the renderer heeds clip-rule and ignores fill-rule. Without this,
        // holes could be lost from the clip.
        if (drawn.attribute("fill-rule")) Set(path, "clip-rule", Text(drawn, "fill-rule"));
        return path;
    };

    // The strokes of letters overlap, so their ink goes beneath, where only its outer half shows.
    const bool bLettering = Is(drawn, "text");
    // Twice the width, because the fill on top hides the inner half: ink 2 is stroked at 4 and
    // shows 2.
    if (bLettering && own.ink > 0) Ink(addLayer(group), own, 2 * own.ink);
    const pugi::xml_node base = addLayer(group);
    if (bDetailed) {
        // The silhouette's attributes come second, so they prevail over those of the element it
        // refers to.
        CopyAttributes(drawn, base, own);
        CopyAttributes(silhouette, base, own);
        pugi::xml_node(base).remove_attribute("href");
    }

    const double depth = Number(form, "form", 0);
    // When measuring, these layers are left out: they are clipped to the outline and cannot extend
    // the bounds.
    if (m_purpose == Purpose::Picture && (bDetailed || depth > 0)) {
        const std::string id = NewId();
        const pugi::xml_node clip = m_defs.append_child("clipPath");
        Set(clip, "id", id);
        addLayer(clip);
        const pugi::xml_node inside = group.append_child("g");
        Set(inside, "clip-path", "url(#" + id + ')');
        for (auto detail = silhouette.next_sibling(); bDetailed && detail; detail = detail.next_sibling()) {
            Copy(detail, inside, style);
        }

        // The light comes from the upper left however the form is turned or mirrored.
        const Vec2 light = own.linear.Inverse().Apply(TOWARDS_LIGHT).Normalized();
        // The ink drawn last covers the inner half of its width, so the crescents move further by
        // that much to stay visible.
        const double underInk = bLettering ? 0 : own.ink / 2;
        const pugi::xml_node lit = pugi::xml_node(inside).append_child("g");
        if (base.attribute("transform")) Set(lit, "transform", Text(base, "transform"));
        if (depth > 0) {
            // Shifting towards the light bares the far side for the shadow; the highlight moves
            // the other way. With depth 5 and ink 2, the shadow moves 5 + 1 = 6 and the highlight
            // 5 * 0.4 + 1 = 3.
            AddCrescent(lit, outline, light * (depth + underInk), SHADOW_COLOR, SHADOW_OPACITY * own.shade);
            AddCrescent(lit, outline, light * -(depth * HIGHLIGHT_DEPTH + underInk), HIGHLIGHT_COLOR,
                        HIGHLIGHT_OPACITY * own.shine);
        }
    }
    // Comes last, so that details and crescents do not paint over the line.
    if (!bLettering && own.ink > 0) Ink(addLayer(group), own, own.ink);
}

// Paints everything outside the shifted outline. Clipped to the outline itself, that leaves a crescent.
void ShapeExpander::AddCrescent(pugi::xml_node parent, const std::string& outline, Vec2 shift,
                                const char* color, double opacity) {
    if (opacity <= 0) return;
    const pugi::xml_node path = parent.append_child("path");
    // A rectangle reaching 3000 units each way from the origin. Under the evenodd rule below, the
    // outline becomes a hole in it.
    Set(path, "d", outline + "M-3000-3000H3000V3000H-3000Z");
    Set(path, "transform", "translate(" + Short(shift.x) + ' ' + Short(shift.y) + ')');
    Set(path, "fill-rule", "evenodd");
    Set(path, "fill", color);
    // A large shade can push the product past 1: 0.3 * 4 would give 1.2.
    Set(path, "fill-opacity", Short(std::min(opacity, 1.0)));
    Set(path, "stroke", "none");
}

void ShapeExpander::Ink(pugi::xml_node path, const Style& style, double width) {
    Set(path, "fill", "none");
    Set(path, "stroke", style.Swapped(style.inkColor));
    Set(path, "stroke-width", Short(width));
}

void ShapeExpander::CopyAttributes(pugi::xml_node from, pugi::xml_node to, const Style& style) {
    for (const pugi::xml_attribute attribute : from.attributes()) {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        // This drops ids as well, so an original that is used twice does not leave two elements
        // with the same id.
        if (std::ranges::count(OWN_ATTRIBUTES, name) != 0) continue;

        if (value.starts_with("url(#")) {
            // The id starts after the five characters of "url(#": in "url(#sky)" the bracket is at
            // 8, which leaves three characters, "sky".
            Set(to, attribute.name(), "url(#" + Import(value.substr(5, value.find(')') - 5), style) + ')');
        } else if (name.ends_with("href") && !Is(from, "use")) {
            // The link of a use reaches neither this branch nor the next, since CopyUse resolves
            // it.
            Set(to, "href", '#' + Import(Reference(from), style));
        } else if (!name.ends_with("href")) {
            Set(to, attribute.name(), style.Swapped(std::string(value)));
        }
    }
}

pugi::xml_node ShapeExpander::Find(std::string_view id) const {
    const auto found = m_index.find(id);
    if (found == m_index.end()) throw std::runtime_error("nothing has the id \"" + std::string(id) + '"');
    return found->second;
}

// Under swapped colours a gradient is a new gradient.
std::string ShapeExpander::Import(std::string_view id, const Style& style) {
    const std::string key(id);
    // Without swaps the copy is the same each time, so one is shared by everything that refers to
    // it.
    if (style.swaps.empty() && m_imported.contains(key)) return m_imported[key];

    const std::string newId = NewId();
    // Recorded before copying, so that an element that refers back to itself finds its new id here
    // instead of being imported again. Under swaps, MAX_DEPTH ends such a loop.
    if (style.swaps.empty()) m_imported[key] = newId;
    // A holder for this import alone, so that its first child is the copy even when copying brings
    // in further imports.
    const pugi::xml_node holder = m_defs.append_child("defs");
    Copy(Find(id), holder, style);
    Set(holder.first_child(), "id", newId);
    return newId;
}
