#include <gtest/gtest.h>
#include <png.h>

#include "platform/Bitmap.h"
#include "platform/PngFiles.h"
#include "screens/HostileImages.h"

namespace {

using HostileImages::PngChunk;
using HostileImages::Zlib;
using PngFiles::BigEndian;

constexpr std::uint32_t WIDTH = 37, HEIGHT = 23;

struct Kind {
    const char* what;
    PngFiles::Layout layout;
};

// Made-up samples, the same for every layout.
std::string PngOf(const Kind& kind, bool bInterlaced) {
    return PngFiles::PngOf(WIDTH, HEIGHT, kind.layout, bInterlaced,
                           [&](std::uint32_t x, std::uint32_t y, int channel) {
                               const std::uint32_t noise = ((y * WIDTH + x) * 4 + channel) * 2654435761u;
                               return (noise >> 8) & ((1u << kind.layout.depth) - 1);
                           });
}

// What libpng's own reader makes of it, premultiplied as the game's bitmaps are. Unless told, that reader
// takes a 16-bit file without colour chunks to be linear, which nothing else does.
std::vector<std::uint32_t> AsLibpngReadsIt(const std::string& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return {};
    png.format = PNG_FORMAT_BGRA;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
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

// Each new pixel is the mean of the old ones under it, in proportion to how much of each it covers; clear
// pixels lend no colour, and a picture keeps its shape as it is fitted into a box, never growing.
TEST(BitmapTest, AShrunkPictureTakesTheMeanOfWhatEachPixelCovers) {
    constexpr std::uint32_t BLACK = 0xFF000000, WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, CLEAR = 0;
    const struct {
        const char* what;
        Bitmap from;
        int width, height;
        std::vector<std::uint32_t> pixels;
    } cases[] = {
        {"stripes, halved", {4, 1, true, {BLACK, WHITE, BLACK, WHITE}}, 2, 1, {0xFF808080, 0xFF808080}},
        {"a third of a pixel each way", {3, 1, true, {WHITE, BLACK, WHITE}}, 2, 1, {0xFFAAAAAA, 0xFFAAAAAA}},
        {"a square, quartered", {2, 2, true, {BLACK, WHITE, WHITE, WHITE}}, 1, 1, {0xFFBFBFBF}},
        {"red beside nothing", {2, 1, false, {RED, CLEAR}}, 1, 1, {0x80800000}},
        {"down a column", {1, 3, true, {BLACK, BLACK, WHITE}}, 1, 1, {0xFF555555}},
        {"asked to grow", {2, 1, true, {BLACK, WHITE}}, 3, 2, {BLACK, WHITE}},
    };
    for (const auto& [what, from, width, height, pixels] : cases) {
        const Bitmap shrunk = from.Shrunk(width, height);
        EXPECT_EQ(shrunk.width, std::min(width, from.width)) << what;
        EXPECT_EQ(shrunk.height, std::min(height, from.height)) << what;
        EXPECT_EQ(shrunk.bOpaque, from.bOpaque) << what;
        EXPECT_EQ(shrunk.pixels, pixels) << what;
    }

    const struct {
        int width, height, boxWidth, boxHeight;
        std::pair<int, int> fitted;
    } boxes[] = {
        {2048, 2048, 300, 250, {250, 250}}, {2048, 1, 300, 250, {300, 1}},  {1, 2048, 300, 250, {1, 250}},
        {301, 251, 300, 250, {300, 250}},   {100, 40, 300, 250, {100, 40}}, {600, 500, 300, 250, {300, 250}},
        {2048, 256, 600, 500, {600, 75}},   {1000, 999, 1, 1, {1, 1}},
    };
    for (const auto& [width, height, boxWidth, boxHeight, fitted] : boxes) {
        EXPECT_EQ(Bitmap::FittedSides(width, height, boxWidth, boxHeight), fitted)
            << width << " x " << height;
    }
}

// Each of these unfolds to a gigabyte for a careless reader. What is read of the file, and what libpng
// reserves, stay near what the picture holds: data that runs on past its rows is refused before it is
// inflated, and text that comes before the pixels leaves the picture to be shown.
TEST(BitmapTest, AFileThatUnfoldsToAGigabyteCostsLittleMoreThanItsPixels) {
    using HostileImages::Png;
    using HostileImages::ZlibZeros;
    std::string text;
    for (int i = 0; i < 15; ++i) text += PngChunk("zTXt", std::string("note\0\0", 6) + ZlibZeros(64));
    const struct {
        const char* what;
        std::string file;
        bool bAccepted;
        std::size_t mostRead;
    } cases[] = {
        {"the largest picture, whose data runs on", Png(2048, 2048, ZlibZeros(1000)), false, 64 << 10},
        {"one pixel, whose data runs on", Png(1, 1, ZlibZeros(1000)), false, 4 << 10},
        {"one pixel, after text", Png(1, 1, Zlib({"\0\0\0\0\0", 5}), text), true, std::size_t{2} << 20},
    };
    for (const auto& [what, file, bAccepted, mostRead] : cases) {
        Bitmap::Cost cost;
        EXPECT_EQ(Bitmap::Decode(file, 2048, cost).has_value(), bAccepted) << what;
        EXPECT_GT(cost.bytesRead, 0u) << what;
        EXPECT_LE(cost.bytesRead, mostRead) << what;
        EXPECT_LE(cost.bytesReserved, std::size_t{1} << 20) << what;
    }
}

}  // namespace
