#pragma once

#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "platform/Rect.h"
#include "platform/display/Color.h"

// Strict readers for the attributes of art files: a typing error is reported, never read as zero.
namespace ArtXml {

// Nothing if the attribute is absent; an error unless it holds exactly `count` numbers.
std::optional<std::vector<double>> Numbers(pugi::xml_node element, const char* name, std::size_t count);

double Number(pugi::xml_node element, const char* name, double fallback);
std::optional<Vec2> Point(pugi::xml_node element, const char* name);
std::optional<Rect> Box(pugi::xml_node element, const char* name);
std::optional<Rgb> Color(pugi::xml_node element, const char* name);

inline std::string_view Text(pugi::xml_node element, const char* name, const char* fallback = "") {
    return element.attribute(name).as_string(fallback);
}

// The place of the attribute's value among the choices; 0 if it is absent.
int Choice(pugi::xml_node element, const char* name, std::initializer_list<std::string_view> choices);

// An error if the element has an attribute that is not among the space-separated names.
void AllowOnly(pugi::xml_node element, std::string_view names);

void Set(pugi::xml_node element, const char* name, std::string_view value);

}  // namespace ArtXml
