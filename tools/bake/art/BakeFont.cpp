// brondel-bake-font TYPEFACE OUT: writes the outlines, advances and kerning that platform/text/Font.h reads.
#include <hb.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The scale given to HarfBuzz, so advances, kerning and outlines all come out in thousandths of an
// em.
constexpr int UNITS_PER_EM = 1000;

struct Shaped {
    hb_codepoint_t glyph;
    int advance;
};

// The first letter of a text, as it is set there.
Shaped ShapeFirst(hb_font_t* font, std::vector<std::uint32_t> text) {
    // Figures of even height read better on a HUD; ligatures would hide the pairs.
    const auto feature = [](hb_tag_t tag, unsigned value) {
        return hb_feature_t{tag, value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    };
    const hb_feature_t features[] = {feature(HB_TAG('l', 'n', 'u', 'm'), 1),
                                     feature(HB_TAG('l', 'i', 'g', 'a'), 0),
                                     feature(HB_TAG('c', 'a', 'l', 't'), 0)};
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, text.data(), static_cast<int>(text.size()), 0, -1);
    // Direction and script are fixed rather than guessed, so that a pair of digits or signs is
    // shaped under the same rules as a pair of letters.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
    hb_shape(font, buffer, features, std::size(features));
    // After shaping, HarfBuzz's codepoint field holds a glyph index, no longer a character. The
    // text must not be empty, or there would be no first entry to read.
    const Shaped first{hb_buffer_get_glyph_infos(buffer, nullptr)->codepoint,
                       hb_buffer_get_glyph_positions(buffer, nullptr)->x_advance};
    hb_buffer_destroy(buffer);
    return first;
}

// A drawing callback that appends one path command; its arguments are x, y, x, y ... and a last one to
// ignore.
template <char VERB, class... Coordinates>
void AppendCommand(hb_draw_funcs_t*, void* path, hb_draw_state_t*, Coordinates... coordinates, void*) {
    std::string& text = *static_cast<std::string*>(path);
    text += {VERB, ' '};
    // Flips before each coordinate, so x comes first and y second. Only y is negated, because
    // fonts count it upwards and SVG downwards: a move to 10.4, 700 becomes "M 10 -700 ". Closing
    // a path has no coordinates and leaves the flag unused.
    [[maybe_unused]] bool bY = true;
    ((bY = !bY, text += std::to_string(std::lround(bY ? -coordinates : coordinates)) + ' '), ...);
}

hb_draw_funcs_t* MakePathWriter() {
    hb_draw_funcs_t* writer = hb_draw_funcs_create();
    hb_draw_funcs_set_move_to_func(writer, AppendCommand<'M', float, float>, nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(writer, AppendCommand<'L', float, float>, nullptr, nullptr);
    hb_draw_funcs_set_quadratic_to_func(writer, AppendCommand<'Q', float, float, float, float>, nullptr,
                                        nullptr);
    hb_draw_funcs_set_cubic_to_func(writer, AppendCommand<'C', float, float, float, float, float, float>,
                                    nullptr, nullptr);
    hb_draw_funcs_set_close_path_func(writer, AppendCommand<'Z'>, nullptr, nullptr);
    return writer;
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong number of arguments and a typeface that cannot be read both end as null, and so in
    // the usage message.
    hb_blob_t* typeface = argc == 3 ? hb_blob_create_from_file_or_fail(argv[1]) : nullptr;
    if (!typeface) {
        std::cerr << "usage: brondel-bake-font TYPEFACE OUT\n";
        return 2;
    }
    hb_font_t* font = hb_font_create(hb_face_create(typeface, 0));
    hb_font_set_scale(font, UNITS_PER_EM, UNITS_PER_EM);
    hb_draw_funcs_t* writer = MakePathWriter();

    // These lie outside the two ranges added below, printable ASCII and Latin-1 from U+00A1 on.
    std::u32string characters = U"‘’“”–—…•";
    for (char32_t c = U' '; c <= U'~'; ++c) characters += c;
    for (char32_t c = U'¡'; c <= U'ÿ'; ++c) characters += c;

    std::ofstream out(argv[2]);
    for (const std::uint32_t left : characters) {
        const Shaped alone = ShapeFirst(font, {left});
        std::string outline;
        hb_font_get_glyph_shape(font, alone.glyph, writer, &outline);
        out << "g " << left << ' ' << alone.advance << ' ' << outline << '\n';

        // Pairs are tried within ASCII alone: for a left character beyond '~' the loop does not
        // start. A space can be on the left but not on the right.
        for (std::uint32_t right = '!'; left <= '~' && right <= '~'; ++right) {
            const Shaped paired = ShapeFirst(font, {left, right});
            // Kerning shows as a change in the left letter's advance: 600 alone and 570 before the
            // right letter gives -30. If the glyph itself changed, the difference would not be
            // kerning, so the pair is skipped.
            if (paired.glyph == alone.glyph && paired.advance != alone.advance) {
                out << "k " << left << ' ' << right << ' ' << paired.advance - alone.advance << '\n';
            }
        }
    }
    return out.flush() ? 0 : 1;
}
