/*
 * Sets text in three steps: it breaks the runs into lines that start at x = 0, repeats this at
 * smaller sizes until the box holds them, then shifts each line to its alignment and baseline.
 * Letters point at glyphs inside fonts that live until the program ends, so a layout can be kept.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>

#include "platform/Embedded.h"
#include "platform/text/Font.h"

namespace {

// Capitals stand this tall, and a line is placed so that they lie in its middle, a little high for the sake
// of the descenders.
constexpr double CAP_HEIGHT = 0.64;
constexpr double SHRINK_STEP = 0.96;
constexpr double SMALLEST_SIZE = 5;

std::uint64_t lastId = 0;

const Font& FontOf(FontStyle style) {
    // All four load on the first call. Their order must be that of FontStyle, whose value is the
    // index.
    static const Font fonts[] = {
        Font(Embedded::Get("font/regular.font")), Font(Embedded::Get("font/bold.font")),
        Font(Embedded::Get("font/black.font")), Font(Embedded::Get("font/italic.font"))};
    return fonts[static_cast<int>(style)];
}

using Line = std::vector<TextLayout::Letter>;

// Spaces at the end of a line take no room.
double WidthOf(const Line& line, double size) {
    // An empty line, or one of spaces alone, has width 0.
    const auto last = std::find_if(line.rbegin(), line.rend(),
                                   [](const auto& letter) { return letter.glyph->character != U' '; });
    return last == line.rend() ? 0 : last->position.x + last->glyph->advance * size;
}

// Moves the line's last word to a new line, and returns how far to the left it went.
double WrapLastWord(std::vector<Line>& lines) {
    Line& full = lines.back();
    const auto word = std::find_if(full.rbegin(), full.rend(), [](const auto& letter) {
                          return letter.glyph->character == U' ';
                      }).base();
    // A word that fills the line from its start stays and sticks out, and after a closing space
    // there is nothing to move yet.
    if (word == full.begin() || word == full.end()) return 0;

    const double shift = word->position.x;
    Line next(word, full.end());
    full.erase(word, full.end());
    for (auto& letter : next) letter.position.x -= shift;
    // This may move the lines in memory, so `full` must not be used after it.
    lines.push_back(std::move(next));
    return shift;
}

std::vector<Line> BreakIntoLines(const std::vector<TextRun>& runs, const TextFormat& format,
                                 double maxWidth) {
    std::vector<Line> lines(1);
    double pen = 0;
    for (const TextRun& run : runs) {
        const Font& font = FontOf(run.font.value_or(format.font));
        for (const char32_t character : DecodeUtf8(run.text)) {
            if (character == U'\n') {
                lines.emplace_back();
                pen = 0;
                continue;
            }
            Line& line = lines.back();
            // The first letter of a line has no kerning. Where two runs meet, the later run's font
            // decides.
            if (!line.empty()) pen += font.Kerning(line.back().glyph->character, character) * format.size;
            const Glyph& glyph = font.GlyphFor(character);
            line.push_back(
                {&glyph, {pen, 0}, run.color.value_or(format.color), run.bUnderline || format.bUnderline});
            pen += glyph.advance * format.size;
            // If the moved word began at 80 and the pen stood at 110, the pen goes on from 30. A
            // space that runs over stays where it is, and the next letter wraps.
            if (format.bWordWrap && maxWidth > 0 && pen > maxWidth) pen -= WrapLastWord(lines);
        }
    }
    return lines;
}

}  // namespace

TextLayout TextLayout::Make(const std::vector<TextRun>& runs, const TextFormat& format, Vec2 box) {
    TextLayout layout;
    layout.id = ++lastId;
    layout.format = format;
    double& size = layout.format.size;

    std::vector<Line> lines;
    // Lines are broken anew each time, as smaller letters let more words into a line. Size 12
    // becomes 11.52, then about 11.06; at 5 or less the loop ends even if the text still sticks
    // out.
    for (;; size *= SHRINK_STEP) {
        lines = BreakIntoLines(runs, layout.format, box.x);
        layout.width = 0;
        for (const Line& line : lines) layout.width = std::max(layout.width, WidthOf(line, size));
        layout.height = static_cast<double>(lines.size()) * format.lineHeight * size;

        // The air above the first line and below the last may stick out.
        const double inkHeight = layout.height - (format.lineHeight - 0.9) * size;
        const bool bFits = (box.x <= 0 || layout.width <= box.x) && (box.y <= 0 || inkHeight <= box.y);
        if (bFits || size <= SMALLEST_SIZE) break;
    }

    // Left, Centre and Right become 0, 0.5 and 1, the share of the spare width that goes on the
    // left. With a box width of 0, centred text lies about x = 0.
    const double alignment = static_cast<int>(format.align) / 2.0;
    const double top = format.verticalAlign == VerticalAlign::Middle ? (box.y - layout.height) / 2 : 0;
    layout.area = {(box.x - layout.width) * alignment, top, layout.width, layout.height};

    // For size 10 and line height 1.2 the baseline is 9.2 down, and capitals reach from 2.8 to
    // there.
    double baseline = top + (format.lineHeight + CAP_HEIGHT) / 2 * size;
    for (const Line& line : lines) {
        const Vec2 start{(box.x - WidthOf(line, size)) * alignment, baseline};
        for (Letter letter : line) {
            letter.position += start;
            layout.letters.push_back(letter);
        }
        baseline += format.lineHeight * size;
    }
    return layout;
}
