#pragma once

#include <librsvg/rsvg.h>

#include <filesystem>
#include <list>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "Canvas.h"

namespace paint {

// What scenes call for by name: styles (sets of attributes), recipes (groups of steps) and drawings (SVG
// groups that stand on their origin). A later definition replaces an earlier one, so a scene may have its
// own.
class Library {
public:
    // Takes in the definitions of a scene, a style sheet or an SVG file, and returns its root.
    pugi::xml_node Load(const std::filesystem::path& file);

    pugi::xml_node Style(const std::string& name) const;
    // A <recipe> or an SVG <g>.
    pugi::xml_node Prop(const std::string& name) const;
    // Renders an SVG group through the canvas's fog; `accent` is its currentColor.
    void Draw(Canvas& canvas, pugi::xml_node drawing, const std::string& accent);

private:
    std::list<pugi::xml_document> m_documents;
    std::map<std::string, pugi::xml_node> m_styles;
    std::map<std::string, pugi::xml_node> m_props;
    std::map<std::string, std::shared_ptr<RsvgHandle>> m_parsed;  // by their SVG text
};

}  // namespace paint
