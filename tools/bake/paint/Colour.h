#pragma once

#include <stdexcept>
#include <string>

#include "Geometry.h"

namespace paint {

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    Colour Thinned(double share) const { return {red, green, blue, alpha * Clamp01(share)}; }

    // Reads "#rrggbb" or "#rrggbbaa".
    static Colour Parse(const std::string& text) {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdef", 1) != std::string::npos)
            throw std::runtime_error("\"" + text + "\" is not a colour");
        const auto channel = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1};
    }
};

// The hue moves towards `to`; the opacity stays that of `from`.
inline Colour Mix(Colour from, Colour to, double t) {
    t = Clamp01(t);
    return {std::lerp(from.red, to.red, t), std::lerp(from.green, to.green, t),
            std::lerp(from.blue, to.blue, t), from.alpha};
}

// The four pots that one material is painted from.
struct Palette {
    Colour light;
    Colour base;
    Colour shade;
    Colour ink;

    // 1 is the highlight, 0 the base, -1 the shade and -2 the ink.
    Colour Tone(double tone) const {
        if (tone >= 0) return Mix(base, light, tone);
        return tone >= -1 ? Mix(base, shade, -tone) : Mix(shade, ink, -tone - 1);
    }

    Palette Tinted(Colour tint, double share) const {
        return {Mix(light, tint, share * 0.6), Mix(base, tint, share), Mix(shade, tint, share * 0.4), ink};
    }
};

}  // namespace paint
