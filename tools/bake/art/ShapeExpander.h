#pragma once

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/Matrix.h"

// Turns one shape of a drawing into plain SVG that stands alone: copies are made, colours swapped, lettering
// traced, forms shaded and inked, and the gradients, clip paths and filters that it names brought along.
class ShapeExpander {
public:
    // Everything in the drawing, and in the shared one, that has an id.
    using Index = std::map<std::string, pugi::xml_node, std::less<>>;

    // Geometry leaves out what a form clips to its silhouette, which would otherwise count towards bounds.
    enum class Purpose { Picture, Geometry };

    ShapeExpander(const Index& index, std::filesystem::path fontFolder, Purpose purpose);

    // A document that shows the `view` rectangle of the drawing.
    std::string Expand(pugi::xml_node shape, const Rect& view);

private:
    // What an element inherits.
    struct Style {
        double ink = 1;
        std::string inkColor = "#2b1d14";
        double shade = 1;
        double shine = 1;
        Matrix linear;
        std::vector<std::map<std::string, std::string>> swaps;  // outermost first
        int depth = 0;

        Style Inside(pugi::xml_node element) const;
        std::string Swapped(std::string value) const;
    };

    void Copy(pugi::xml_node element, pugi::xml_node parent, const Style& outer);
    void CopyUse(pugi::xml_node use, pugi::xml_node parent, Style style);
    void CopyForm(pugi::xml_node form, pugi::xml_node parent, const Style& style);
    void CopyAttributes(pugi::xml_node from, pugi::xml_node to, const Style& style);
    void AddCrescent(pugi::xml_node parent, const std::string& outline, Vec2 shift, const char* color,
                     double opacity);
    static void Ink(pugi::xml_node path, const Style& style, double width);

    pugi::xml_node Find(std::string_view id) const;
    std::string Import(std::string_view id, const Style& style);
    std::string NewId() { return 'd' + std::to_string(++m_numIds); }

    const Index& m_index;
    std::filesystem::path m_fontFolder;
    Purpose m_purpose;
    pugi::xml_document m_document;
    pugi::xml_node m_defs;
    std::map<std::string, std::string> m_imported;
    int m_numIds = 0;
};
