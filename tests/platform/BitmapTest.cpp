#include <gtest/gtest.h>
#include <png.h>

#include <span>

#include "platform/Bitmap.h"
#include "screens/HostileImages.h"

namespace {

using HostileImages::PngChunk;
using HostileImages::Zlib;

constexpr std::uint32_t WIDTH = 37, HEIGHT = 23;

// Where each pass of an interlaced picture starts, and its steps across and down.
constexpr std::uint32_t WHOLE[1][4] = {{0, 0, 1, 1}};
constexpr std::uint32_t PASSES[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

struct Kind {
    const char* what;
    int depth;
    int colourType;
    std::string before;  // chunks between the header and the image data
};

int ChannelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// Made-up samples, the same for every layout, packed row by row after a filter byte of none.
std::string PngOf(const Kind& kind, bool bInterlaced) {
    const int channels = ChannelsOf(kind.colourType);
    const auto sample = [&](std::uint32_t x, std::uint32_t y, int channel) {
        const std::uint32_t noise = ((y * WIDTH + x) * 4 + channel) * 2654435761u;
        return (noise >> 8) & ((1u << kind.depth) - 1);
    };
    std::string data;
    for (const auto& [left, top, across, down] :
         bInterlaced ? std::span<const std::uint32_t[4]>(PASSES) : WHOLE) {
        for (std::uint32_t y = top; y < HEIGHT && left < WIDTH; y += down) {
            std::string row(1, '\0');
            int bits = 0;
            for (std::uint32_t x = left; x < WIDTH; x += across) {
                for (int channel = 0; channel < channels; ++channel) {
                    const std::uint32_t value = sample(x, y, channel);
                    if (kind.depth == 16) row += {static_cast<char>(value >> 8), static_cast<char>(value)};
                    if (kind.depth == 8) row += static_cast<char>(value);
                    if (kind.depth < 8 && bits % 8 == 0) row += '\0';
                    if (kind.depth < 8)
                        row.back() = static_cast<char>(row.back() | value << (8 - kind.depth - bits % 8));
                    bits += kind.depth;
                }
            }
            data += row;
        }
    }
    const std::string header = BigEndian(WIDTH) + BigEndian(HEIGHT) +
                               std::string{static_cast<char>(kind.depth), static_cast<char>(kind.colourType),
                                           0, 0, static_cast<char>(bInterlaced)};
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header) + kind.before + PngChunk("IDAT", Zlib(data)) +
           PngChunk("IEND", "");
}

// What libpng's own reader makes of it, premultiplied as the game's bitmaps are.
std::vector<std::uint32_t> AsLibpngReadsIt(const std::string& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return {};
    png.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(PNG_IMAGE_SIZE(png) / 4);
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) return {};
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        const auto channel = [&](int shift) { return (pixel >> shift & 0xFF) * alpha / 255 << shift; };
        pixel = alpha << 24 | channel(16) | channel(8) | channel(0);
    }
    return pixels;
}

TEST(BitmapTest, EveryKindOfPngGivesTheColoursThatLibpngReadsInIt) {
    const auto palette = [](int entries) {
        std::string colours;
        for (int i = 0; i < entries * 3; ++i) colours += static_cast<char>(i * 37);
        return PngChunk("PLTE", colours);
    };
    const Kind kinds[] = {
        {"grey, 1 bit", 1, PNG_COLOR_TYPE_GRAY, ""},
        {"grey, 2 bits", 2, PNG_COLOR_TYPE_GRAY, ""},
        {"grey, 4 bits", 4, PNG_COLOR_TYPE_GRAY, ""},
        {"grey", 8, PNG_COLOR_TYPE_GRAY, ""},
        {"grey, 16 bits", 16, PNG_COLOR_TYPE_GRAY, ""},
        {"grey with a clear shade", 8, PNG_COLOR_TYPE_GRAY, PngChunk("tRNS", {"\0\x40", 2})},
        {"grey and alpha", 8, PNG_COLOR_TYPE_GRAY_ALPHA, ""},
        {"grey and alpha, 16 bits", 16, PNG_COLOR_TYPE_GRAY_ALPHA, ""},
        {"RGB", 8, PNG_COLOR_TYPE_RGB, ""},
        {"RGB, 16 bits", 16, PNG_COLOR_TYPE_RGB, ""},
        {"RGB with a gamma of 1", 8, PNG_COLOR_TYPE_RGB, PngChunk("gAMA", BigEndian(100'000))},
        {"RGB, 16 bits, marked sRGB", 16, PNG_COLOR_TYPE_RGB, PngChunk("sRGB", {"\0", 1})},
        {"RGBA", 8, PNG_COLOR_TYPE_RGB_ALPHA, ""},
        {"RGBA, 16 bits", 16, PNG_COLOR_TYPE_RGB_ALPHA, ""},
        {"RGBA, 16 bits, with a gamma of 1", 16, PNG_COLOR_TYPE_RGB_ALPHA,
         PngChunk("gAMA", BigEndian(100'000))},
        {"palette, 1 bit", 1, PNG_COLOR_TYPE_PALETTE, palette(2)},
        {"palette", 8, PNG_COLOR_TYPE_PALETTE, palette(256)},
        {"palette with clear entries", 8, PNG_COLOR_TYPE_PALETTE,
         palette(256) + PngChunk("tRNS", {"\0\x80\xFF\x10", 4})},
    };
    for (const Kind& kind : kinds) {
        const auto bitmap = Bitmap::Decode(PngOf(kind, false), 2048);
        ASSERT_TRUE(bitmap) << kind.what;
        const auto expected = AsLibpngReadsIt(PngOf(kind, false));
        ASSERT_EQ(expected.size(), std::size_t{WIDTH * HEIGHT}) << kind.what;
        EXPECT_EQ(bitmap->pixels, expected) << kind.what;
        // Interlaced, it must give the same; libpng's own reader gets the 16-bit ones wrong.
        const auto interlaced = Bitmap::Decode(PngOf(kind, true), 2048);
        ASSERT_TRUE(interlaced) << kind.what;
        EXPECT_EQ(interlaced->pixels, bitmap->pixels) << kind.what << ", interlaced";
    }
}

}  // namespace
