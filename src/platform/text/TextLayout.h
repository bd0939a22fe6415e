#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Rect.h"
#include "platform/display/Color.h"

struct Glyph;

// The weights of the game's one typeface.
enum class FontStyle { Regular, Bold, Black, Italic };
enum class TextAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle };

struct TextFormat {
    double size = 12;
    Rgb color = 0x2B1D14;
    FontStyle font = FontStyle::Bold;
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool bWordWrap = false;
    bool bUnderline = false;
    double lineHeight = 1.2;  // in multiples of the size
    std::optional<Rgb> outline{};
    std::optional<Rgb> shadow{};
    Vec2 shadowOffset{1, 1};

    bool operator==(const TextFormat&) const = default;
};

// A stretch of text that departs from its field's format in one way.
struct TextRun {
    std::string text;
    std::optional<Rgb> color{};
    std::optional<FontStyle> font{};
    bool bUnderline = false;

    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseHtmlText(std::string_view html);

// Text broken into lines and placed letter by letter, ready to be measured or drawn.
struct TextLayout {
    struct Letter {
        const Glyph* glyph;
        Vec2 position;  // on the baseline
        Rgb color;
        bool bUnderline;
    };

    // `box` is the room there is; 0 in either direction means as much as it takes.
    static TextLayout Make(const std::vector<TextRun>& runs, const TextFormat& format, Vec2 box);

    double OutlineWidth() const { return format.size * 0.08 + 0.4; }

    std::uint64_t id = 0;  // unique to this layout
    TextFormat format;     // its size is the one that the text was set in after fitting
    std::vector<Letter> letters;
    double width = 0;
    double height = 0;
    Rect area;  // what the lines occupy
};
