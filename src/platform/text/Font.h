#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "platform/text/TextLayout.h"

// Measures are fractions of the font size.
struct Glyph {
    char32_t character = 0;
    double advance = 0;
    std::string_view outline;  // SVG path data (M, L, Q, C, Z) in thousandths, y down from the baseline

    // Calls back with each command of the outline and its points, for a letter of that size at that place.
    void Trace(Vec2 position, double size,
               const std::function<void(char, std::span<const Vec2>)>& command) const;
};

// Outlines, advances and kerning of one weight, as the build extracted them from the typeface. Text is
// measured from these alone, so it lies the same at every window size and without a window.
class Font {
public:
    static constexpr double UNITS_PER_EM = 1000;

    explicit Font(std::string_view table);

    // A character that the font lacks is shown as a question mark.
    const Glyph& GlyphFor(char32_t character) const;
    double Kerning(char32_t left, char32_t right) const;

private:
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::unordered_map<std::uint64_t, double> m_kerning;
};

// Malformed bytes come out as question marks.
std::u32string DecodeUtf8(std::string_view text);
