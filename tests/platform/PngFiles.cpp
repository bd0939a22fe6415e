/*
 * Builds PNG files in memory from a function that gives each sample, so that tests can choose the
 * colour type, depth, interlacing and extra chunks. PngOf packs the samples row by row, pass by
 * pass, then compresses them and wraps them in chunks.
 */
#include "platform/PngFiles.h"

#include <png.h>

#include <span>

#include "screens/HostileImages.h"

namespace {

// Where each pass of an interlaced picture starts, and its steps across and down.
constexpr std::uint32_t WHOLE[1][4] = {{0, 0, 1, 1}};
// The second pass, for example, takes columns 4, 12, 20 of rows 0, 8, 16.
constexpr std::uint32_t PASSES[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

}  // namespace

// Greys and palette indices have one sample a pixel.
int PngFiles::ChannelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

std::string PngFiles::BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// Each sample must fit the depth: below 8 bits a larger value would spill into its neighbours.
std::string PngFiles::PngOf(std::uint32_t width, std::uint32_t height, const Layout& layout, bool bInterlaced,
                            const Sample& sample) {
    using HostileImages::PngChunk;
    const int channels = ChannelsOf(layout.colourType);
    const int depth = layout.depth;
    std::string data;
    for (const auto& [left, top, across, down] :
         bInterlaced ? std::span<const std::uint32_t[4]>(PASSES) : WHOLE) {
        // A pass without columns, such as the second in a picture 4 wide, must add no rows, not
        // even their filter bytes.
        for (std::uint32_t y = top; y < height && left < width; y += down) {
            // Each row opens with its filter type, 0 for unfiltered samples.
            std::string row(1, '\0');
            int bits = 0;
            for (std::uint32_t x = left; x < width; x += across) {
                for (int channel = 0; channel < channels; ++channel) {
                    const std::uint32_t value = sample(x, y, channel);
                    if (depth == 16) row += {static_cast<char>(value >> 8), static_cast<char>(value)};
                    if (depth == 8) row += static_cast<char>(value);
                    if (depth < 8 && bits % 8 == 0) row += '\0';
                    // The first sample takes the highest bits: at depth 2 the third has bits at 4
                    // and is shifted by 2. Bits left over at the row's end stay 0.
                    if (depth < 8)
                        row.back() = static_cast<char>(row.back() | value << (8 - depth - bits % 8));
                    bits += depth;
                }
            }
            data += row;
        }
    }
    const std::string header = BigEndian(width) + BigEndian(height) +
                               std::string{static_cast<char>(depth), static_cast<char>(layout.colourType), 0,
                                           0, static_cast<char>(bInterlaced)};
    // The caller's chunks go before IDAT, where a palette and tRNS have to stand.
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header) + layout.before +
           PngChunk("IDAT", HostileImages::Zlib(data)) + PngChunk("IEND", "");
}
