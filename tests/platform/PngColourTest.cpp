#include <gtest/gtest.h>
#include <png.h>
#include <turbojpeg.h>

#include <cmath>

#include "platform/Bitmap.h"
#include "platform/PngFiles.h"
#include "screens/HostileImages.h"

namespace {

using HostileImages::PngChunk;
using PngFiles::BigEndian;

constexpr std::uint32_t WIDTH = 13, HEIGHT = 11;
constexpr double SCREEN_GAMMA = 2.2;
constexpr double sRGB_GAMMA = 1 / SCREEN_GAMMA;

struct Rgba {
    std::uint32_t r, g, b, a;
};

// The red and yellow that a sponsor might well send, the ends of each channel and their neighbours, and
// greys, each with an alpha for the layouts that have one. Their reds differ, for the greys; the last is
// the one that a transparent shade or colour stands for.
constexpr Rgba COLOURS[] = {
    {220, 30, 30, 255},  {250, 210, 40, 255}, {0, 0, 0, 255},       {255, 255, 255, 255},
    {1, 2, 254, 128},    {254, 253, 1, 0},    {128, 128, 128, 255}, {64, 64, 64, 10},
    {192, 10, 100, 200}, {16, 240, 130, 255}, {100, 200, 16, 1},    {32, 33, 34, 254},
    {240, 120, 60, 77},  {160, 80, 200, 255}, {48, 96, 144, 33},    {80, 170, 230, 255},
};
constexpr std::uint32_t CLEAR = std::size(COLOURS) - 1;

// Which colour each pixel has: every one of them, scattered so that each pass of an interlaced file has some.
std::uint32_t ColourAt(std::uint32_t x, std::uint32_t y) {
    return ((y * WIDTH + x) * 2654435761u >> 12) % std::size(COLOURS);
}

// A layout of the samples, and the 8-bit RGBA that each colour comes to in it.
struct Layout {
    const char* what;
    int colourType;
    int depth;
    bool bClearShade;  // a tRNS chunk, for the layouts without an alpha channel

    std::uint32_t Levels() const { return depth < 8 ? 1u << depth : std::uint32_t{std::size(COLOURS)}; }

    Rgba Truth(std::uint32_t colour) const {
        Rgba truth = COLOURS[colour % Levels()];
        const bool bGrey = (colourType & PNG_COLOR_MASK_COLOR) == 0;
        if (bGrey && depth < 8) truth.r = colour % Levels() * 255 / (Levels() - 1);
        if (bGrey) truth.g = truth.b = truth.r;
        if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && colourType != PNG_COLOR_TYPE_PALETTE) {
            truth.a = bClearShade && colour % Levels() == Shade() ? 0 : 255;
        }
        return truth;
    }

    // The colour that the tRNS chunk marks; a grey marks every colour of its shade.
    std::uint32_t Shade() const { return depth < 8 ? 1 : CLEAR; }

    std::uint32_t Scaled(std::uint32_t value) const { return depth == 16 ? value * 257 : value; }

    std::uint32_t Sample(std::uint32_t colour, int channel) const {
        if (colourType == PNG_COLOR_TYPE_PALETTE || depth < 8) return colour % Levels();
        const Rgba truth = Truth(colour);
        const std::uint32_t channels[] = {truth.r, truth.g, truth.b};
        const int count = PngFiles::ChannelsOf(colourType);
        return Scaled(channel == count - 1 && (colourType & PNG_COLOR_MASK_ALPHA) ? COLOURS[colour].a
                                                                                  : channels[channel]);
    }

    // The palette, or the sample that is clear.
    std::string Chunks() const {
        std::string palette, alphas, shade;
        for (std::uint32_t i = 0; colourType == PNG_COLOR_TYPE_PALETTE && i < Levels(); ++i) {
            palette += {static_cast<char>(COLOURS[i].r), static_cast<char>(COLOURS[i].g),
                        static_cast<char>(COLOURS[i].b)};
            alphas += static_cast<char>(COLOURS[i].a);
        }
        if (!palette.empty()) return PngChunk("PLTE", palette) + PngChunk("tRNS", alphas);
        for (int channel = 0; bClearShade && channel < PngFiles::ChannelsOf(colourType); ++channel)
            shade += BigEndian(Sample(Shade(), channel)).substr(2);
        return shade.empty() ? "" : PngChunk("tRNS", shade);
    }

    std::string Png(const std::string& colourChunks, bool bInterlaced) const {
        const PngFiles::Layout layout{depth, colourType, colourChunks + Chunks()};
        return PngFiles::PngOf(
            WIDTH, HEIGHT, layout, bInterlaced,
            [&](std::uint32_t x, std::uint32_t y, int c) { return Sample(ColourAt(x, y), c); });
    }
};

// The same picture as an 8-bit RGBA file, each pixel as the layout says it.
std::string TwinOf(const Layout& layout, const std::string& colourChunks) {
    const PngFiles::Layout twin{8, PNG_COLOR_TYPE_RGB_ALPHA, colourChunks};
    return PngFiles::PngOf(WIDTH, HEIGHT, twin, false, [&](std::uint32_t x, std::uint32_t y, int channel) {
        const Rgba truth = layout.Truth(ColourAt(x, y));
        return std::uint32_t{channel == 0   ? truth.r
                             : channel == 1 ? truth.g
                             : channel == 2 ? truth.b
                                            : truth.a};
    });
}

// A sample stored with that gamma, as a screen of the usual 2.2 shows it. Gammas too close to the screen's
// to tell leave it as it is.
std::uint32_t Shown(std::uint32_t value, double gamma) {
    const double exponent = 1 / (gamma * SCREEN_GAMMA);
    if (std::abs(exponent - 1) < 0.05) return value;
    return static_cast<std::uint32_t>(std::lround(255 * std::pow(value / 255.0, exponent)));
}

std::uint32_t Premultiplied(Rgba colour) {
    const auto channel = [&](std::uint32_t value) { return value * colour.a / 255; };
    return colour.a << 24 | channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b);
}

// How far apart two pictures are, at the channel that differs most.
int Farthest(const std::vector<std::uint32_t>& one, const std::vector<std::uint32_t>& other) {
    int farthest = one.size() == other.size() ? 0 : 256;
    for (std::size_t i = 0; farthest < 256 && i < one.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int apart =
                static_cast<int>(one[i] >> shift & 0xFF) - static_cast<int>(other[i] >> shift & 0xFF);
            farthest = std::max(farthest, std::abs(apart));
        }
    }
    return farthest;
}

std::vector<std::uint32_t> Decoded(const std::string& file) {
    const auto bitmap = Bitmap::Decode(file, 2048);
    return bitmap ? bitmap->pixels : std::vector<std::uint32_t>{};
}

}  // namespace

// However a picture is laid out in its file, at whatever depth, it shows as its 8-bit twin does; and the
// twin shows as its colour chunks say. A file that says nothing of its colours, or says so only in the
// chunks that are not read, is sRGB, as it is everywhere else.
TEST(PngColourTest, EveryLayoutShowsTheColoursOfItsEightBitTwin) {
    const auto gamma = [](std::uint32_t value) { return PngChunk("gAMA", BigEndian(value)); };
    std::string primaries;
    for (std::uint32_t value : {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000})
        primaries += BigEndian(value);
    const std::string chromaticities = PngChunk("cHRM", primaries);
    const std::string profile =
        PngChunk("iCCP", std::string("made here\0\0", 11) + HostileImages::Zlib(std::string(300, 'p')));
    const std::string sRGB = PngChunk("sRGB", {"\0", 1});
    const struct {
        const char* what;
        std::string chunks;
        double gamma;  // that the samples were stored with
    } colourings[] = {
        {"no colour chunk", "", sRGB_GAMMA},
        {"marked sRGB", sRGB, sRGB_GAMMA},
        {"marked sRGB, with its gamma", sRGB + gamma(45455), sRGB_GAMMA},
        {"chromaticities alone", chromaticities, sRGB_GAMMA},
        {"a profile alone", profile, sRGB_GAMMA},
        {"a gamma of 1/2.2", gamma(45455), sRGB_GAMMA},
        {"a gamma of 1/2", gamma(50000), 0.5},
        {"a gamma of 1/1.8", gamma(55556), 0.55556},
        {"a gamma of 1", gamma(100000), 1.0},
        {"a gamma of 1, with chromaticities", chromaticities + gamma(100000), 1.0},
        {"a gamma of 1, beside a profile", profile + gamma(100000), 1.0},
        {"a gamma of 2.5", gamma(250000), 2.5},
    };
    const Layout layouts[] = {
        {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1, false},
        {"grey, 2 bits, with a clear shade", PNG_COLOR_TYPE_GRAY, 2, true},
        {"grey, 4 bits", PNG_COLOR_TYPE_GRAY, 4, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
        {"grey, with a clear shade", PNG_COLOR_TYPE_GRAY, 8, true},
        {"grey, 16 bits", PNG_COLOR_TYPE_GRAY, 16, false},
        {"grey, 16 bits, with a clear shade", PNG_COLOR_TYPE_GRAY, 16, true},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"grey and alpha, 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false},
        {"RGB", PNG_COLOR_TYPE_RGB, 8, false},
        {"RGB, with a clear colour", PNG_COLOR_TYPE_RGB, 8, true},
        {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16, false},
        {"RGB, 16 bits, with a clear colour", PNG_COLOR_TYPE_RGB, 16, true},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"RGBA, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
        {"palette, 1 bit", PNG_COLOR_TYPE_PALETTE, 1, false},
        {"palette, 2 bits", PNG_COLOR_TYPE_PALETTE, 2, false},
        {"palette, 4 bits", PNG_COLOR_TYPE_PALETTE, 4, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false},
    };
    for (const auto& [what, chunks, storedGamma] : colourings) {
        for (const Layout& layout : layouts) {
            const std::string where = std::string(layout.what) + ", " + what;
            // Samples that are changed on their way to the screen may round either way; others may not
            // change.
            const int rounding = storedGamma == sRGB_GAMMA ? 0 : 1;
            const auto twin = Decoded(TwinOf(layout, chunks));
            std::vector<std::uint32_t> shown;
            for (std::uint32_t y = 0; y < HEIGHT; ++y) {
                for (std::uint32_t x = 0; x < WIDTH; ++x) {
                    Rgba truth = layout.Truth(ColourAt(x, y));
                    truth = {Shown(truth.r, storedGamma), Shown(truth.g, storedGamma),
                             Shown(truth.b, storedGamma), truth.a};
                    shown.push_back(Premultiplied(truth));
                }
            }
            EXPECT_LE(Farthest(twin, shown), rounding) << where << ": the twin";
            for (const bool bInterlaced : {false, true}) {
                EXPECT_LE(Farthest(Decoded(layout.Png(chunks, bInterlaced)), twin), rounding)
                    << where << (bInterlaced ? ", interlaced" : "");
            }
        }
    }
}

// A JPEG is read in the same space: blocks of flat colour come as an 8-bit and a 16-bit PNG of them do,
// within what its own rounding takes.
TEST(PngColourTest, AJpegShowsTheColoursOfTheSamePictureInAPng) {
    constexpr int SIDE = 4 * 8;
    const auto colourAt = [](std::uint32_t x, std::uint32_t y) { return COLOURS[y / 8 * 4 + x / 8]; };
    std::vector<unsigned char> rgb;
    for (std::uint32_t y = 0; y < SIDE; ++y) {
        for (std::uint32_t x = 0; x < SIDE; ++x) {
            const Rgba colour = colourAt(x, y);
            rgb.insert(rgb.end(), {static_cast<unsigned char>(colour.r), static_cast<unsigned char>(colour.g),
                                   static_cast<unsigned char>(colour.b)});
        }
    }
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(tjCompress2(encoder, rgb.data(), SIDE, 0, SIDE, TJPF_RGB, &jpeg, &size, TJSAMP_444, 100, 0), 0);
    const auto fromJpeg = Decoded({reinterpret_cast<const char*>(jpeg), size});
    tjFree(jpeg);
    tjDestroy(encoder);
    for (const int depth : {8, 16}) {
        const PngFiles::Layout layout{depth, PNG_COLOR_TYPE_RGB, ""};
        const auto png =
            PngFiles::PngOf(SIDE, SIDE, layout, false, [&](std::uint32_t x, std::uint32_t y, int c) {
                const Rgba colour = colourAt(x, y);
                const std::uint32_t value = c == 0 ? colour.r : c == 1 ? colour.g : colour.b;
                return depth == 16 ? value * 257 : value;
            });
        EXPECT_LE(Farthest(fromJpeg, Decoded(png)), 1) << depth << " bits";
    }
}
