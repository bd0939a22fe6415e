#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// 0xRRGGBB.
using Rgb = std::uint32_t;

// From 0 to 1.
constexpr double RedOf(Rgb color) {
    return (color >> 16 & 0xFF) / 255.0;
}
constexpr double GreenOf(Rgb color) {
    return (color >> 8 & 0xFF) / 255.0;
}
constexpr double BlueOf(Rgb color) {
    return (color & 0xFF) / 255.0;
}

// Reads "#RRGGBB" or "#RGB".
std::optional<Rgb> ParseColor(std::string_view text);

// Recolours an object and its children: each channel is multiplied, then offset (0 to 255).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0;
    bool bGreyscale = false;  // drains the colour first

    constexpr bool operator==(const ColorTransform&) const = default;

    // The transform that applies `inner` first and then this one.
    constexpr ColorTransform operator*(const ColorTransform& inner) const {
        return {redMultiplier * inner.redMultiplier,
                greenMultiplier * inner.greenMultiplier,
                blueMultiplier * inner.blueMultiplier,
                redMultiplier * inner.redOffset + redOffset,
                greenMultiplier * inner.greenOffset + greenOffset,
                blueMultiplier * inner.blueOffset + blueOffset,
                bGreyscale || inner.bGreyscale};
    }
};
