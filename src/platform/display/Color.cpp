/*
 * Parses hex colour text strictly and returns nothing for malformed input.
 */
#include "platform/display/Color.h"

#include <charconv>

std::optional<Rgb> ParseColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7)) return std::nullopt;
    Rgb digits = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, digits, 16).ptr != end) return std::nullopt;
    if (text.size() == 7) return digits;
    // "#1AF" gives 0x1AF, spread to 0x10A0F, then doubled to 0x11AAFF.
    return ((digits & 0xF00) << 8 | (digits & 0xF0) << 4 | (digits & 0xF)) * 0x11;
}
