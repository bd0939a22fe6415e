#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <string>

#include "platform/Matrix.h"

// SVG geometry that the expansion of forms needs.

// The path data of a <path>, <circle>, <ellipse>, <rect>, <polygon> or <text>.
std::string OutlineOf(pugi::xml_node element, const std::filesystem::path& fontFolder);

// The turning, scaling and mirroring in a `transform` attribute.
Matrix LinearPartOf(std::string_view transform);

// To a thousandth, which is finer than any screen.
std::string Short(double value);
