/*
 * Turns simple markup into runs of styled text with a stack of styles. An opening tag pushes a
 * changed copy of the style around it and a closing tag pops one, and both start a new run, so
 * runs may be empty.
 */
#include "platform/Numbers.h"
#include "platform/text/TextLayout.h"

namespace {

// Takes one character, or the entity that stands for one, off the front.
char TakeCharacter(std::string_view& html) {
    constexpr std::pair<std::string_view, char> ENTITIES[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    // The character put in place of an entity is not read again, so "&amp;lt;" comes out as
    // "&lt;".
    for (const auto& [entity, character] : ENTITIES) {
        if (html.starts_with(entity)) {
            html.remove_prefix(entity.size());
            return character;
        }
    }
    const char character = html.front();
    html.remove_prefix(1);
    return character;
}

// The tag is in upper case, without its brackets.
TextRun StyleInside(std::string_view tag, TextRun style) {
    if (tag == "B") style.font = FontStyle::Black;
    if (tag == "I") style.font = FontStyle::Italic;
    if (tag == "U") style.bUnderline = true;
    if (const auto hash = tag.find('#'); tag.starts_with("FONT") && hash != tag.npos) {
        style.color = ParseColor(tag.substr(hash, 7));
    }
    return style;
}

}  // namespace

std::vector<TextRun> ParseHtmlText(std::string_view html) {
    std::vector<TextRun> openStyles(1);
    std::vector<TextRun> runs(1);
    while (!html.empty()) {
        // A "<" that no ">" follows is plain text.
        const auto tagEnd = html.starts_with('<') ? html.find('>') : html.npos;
        if (tagEnd == html.npos) {
            runs.back().text += TakeCharacter(html);
            continue;
        }
        const std::string tag = ToUpper(html.substr(1, tagEnd - 1));
        html.remove_prefix(tagEnd + 1);
        if (tag.starts_with("BR")) {
            runs.back().text += '\n';
            continue;
        }
        if (!tag.starts_with('/')) {
            // Unknown tags push an unchanged copy, so that their closing tags pop the right style.
            openStyles.push_back(StyleInside(tag, openStyles.back()));
        } else if (openStyles.size() > 1) {
            // The name is not compared. The first style stays, so back() is valid even after
            // surplus closing tags.
            openStyles.pop_back();
        }
        runs.push_back(openStyles.back());
    }
    return runs;
}
