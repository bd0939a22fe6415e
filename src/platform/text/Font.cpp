/*
 * Reads a font table once into two maps, glyphs by character and kerning by pair, and answers
 * lookups from them. Outlines stay as text that each Trace parses again, so the table's bytes must
 * outlive the font and its glyphs. Text must pass through DecodeUtf8 first, since lookups take
 * whole code points.
 */
#include "platform/text/Font.h"

#include "platform/Numbers.h"

namespace {

// The left character fills the upper 32 bits, so the order of a pair counts: A before V has
// another key than V before A.
std::uint64_t PairKey(char32_t left, char32_t right) {
    return std::uint64_t{left} << 32 | right;
}

// Drops everything through the next space: "120 -5 L" gives 120 and leaves "-5 L". Without a
// number the result is 0.
int TakeInt(std::string_view& line) {
    const int value = LeadingInt(line).value_or(0);
    const auto gap = line.find(' ');
    line.remove_prefix(gap == line.npos ? line.size() : gap + 1);
    return value;
}

}  // namespace

void Glyph::Trace(Vec2 position, double size,
                  const std::function<void(char, std::span<const Vec2>)>& command) const {
    for (std::string_view rest = outline; rest.size() >= 2;) {
        const char verb = rest.front();
        rest.remove_prefix(2);
        const std::size_t count = verb == 'Z' ? 0 : verb == 'Q' ? 2 : verb == 'C' ? 3 : 1;
        Vec2 points[3];
        for (std::size_t i = 0; i < count; ++i) {
            const double x = TakeInt(rest);
            const double y = TakeInt(rest);
            points[i] = position + Vec2{x, y} * (size / Font::UNITS_PER_EM);
        }
        command(verb, {points, count});
    }
}

// Each line is "g character advance outline" or "k left right kerning".
Font::Font(std::string_view table) {
    for (std::string_view line : Split(table, '\n')) {
        if (line.empty()) continue;
        const bool bGlyph = line.front() == 'g';
        line.remove_prefix(2);
        const auto character = static_cast<char32_t>(TakeInt(line));
        const int second = TakeInt(line);
        if (bGlyph) {
            m_glyphs[character] = {character, second / UNITS_PER_EM, line};
        } else {
            m_kerning[PairKey(character, static_cast<char32_t>(second))] = TakeInt(line) / UNITS_PER_EM;
        }
    }
}

const Glyph& Font::GlyphFor(char32_t character) const {
    const auto glyph = m_glyphs.find(character);
    // The table must have a question mark, or at() throws.
    return glyph == m_glyphs.end() ? m_glyphs.at(U'?') : glyph->second;
}

double Font::Kerning(char32_t left, char32_t right) const {
    const auto pair = m_kerning.find(PairKey(left, right));
    return pair == m_kerning.end() ? 0 : pair->second;
}

std::u32string DecodeUtf8(std::string_view text) {
    const auto isContinuation = [&text](std::size_t i) {
        return i < text.size() && (text[i] & 0xC0) == 0x80;
    };
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        int missing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        const bool bStray = lead >= 0x80 && missing == 0;
        // Each further byte expected takes one more bit from the mask: C3 A9 keeps 3 of the lead,
        // and 3 << 6 | 0x29 is 0xE9.
        char32_t character = missing == 0 ? lead : lead & (0x3Fu >> missing);
        // A sequence cut short ends before the byte that breaks it, and that byte is read as a new
        // lead: E2 82 41 gives "?A".
        for (; missing > 0 && isContinuation(i); --missing) character = character << 6 | (text[i++] & 0x3F);
        decoded += bStray || missing > 0 ? U'?' : character;
    }
    return decoded;
}
