#include "platform/Bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <memory>

#include "platform/Decoders.h"
#include "platform/Numbers.h"

using Decoders::Box;

namespace {

constexpr std::size_t HUGE_PAGE = 2 << 20;

// What each new pixel along a side takes from the old ones: their indices and the shares, which add up to
// one.
using Span = std::vector<std::pair<int, float>>;

std::vector<Span> Spans(int oldSide, int newSide) {
    std::vector<Span> spans(static_cast<std::size_t>(newSide));
    const double step = 1.0 * oldSide / newSide;
    for (int i = 0; i < newSide; ++i) {
        const double start = i * step, end = (i + 1) * step;
        for (int from = static_cast<int>(start); from < oldSide && from < end; ++from) {
            const double covered = std::min(end, from + 1.0) - std::max(start, 1.0 * from);
            if (covered > 0)
                spans[static_cast<std::size_t>(i)].emplace_back(from, static_cast<float>(covered / step));
        }
    }
    return spans;
}

// One row, shrunk across: blue, green, red and alpha of each new pixel.
void ShrinkRow(const std::uint32_t* pixels, const std::vector<Span>& across, std::vector<float>& row) {
    for (std::size_t x = 0; x < across.size(); ++x) {
        float channels[4] = {};
        for (const auto& [from, weight] : across[x]) {
            const std::uint32_t pixel = pixels[from];
            for (int c = 0; c < 4; ++c) channels[c] += weight * static_cast<float>(pixel >> (8 * c) & 0xFF);
        }
        std::copy_n(channels, 4, &row[x * 4]);
    }
}

std::optional<FittedBitmap> DecodeAny(std::string_view file, int maxSide, std::optional<Box> box,
                                      Bitmap::Cost& cost) {
    FittedBitmap decoded;
    const bool bPng = file.starts_with("\x89PNG");
    if (!bPng && !file.starts_with("\xFF\xD8")) return std::nullopt;
    if (!(bPng ? Decoders::DecodePng : Decoders::DecodeJpeg)(file, maxSide, box, decoded, cost))
        return std::nullopt;
    return decoded;
}

}  // namespace

// Both decoders write straight into the bitmap: a battlefield is twenty megabytes, and every copy of it shows
// in the time that a level takes to load.
std::uint8_t* Decoders::Allocate(Bitmap& bitmap) {
    const std::size_t count =
        static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
    bitmap.pixels.reserve(count);
#ifdef MADV_HUGEPAGE
    // Touching it a small page at a time takes longer than decoding it.
    void* start = bitmap.pixels.data();
    std::size_t bytes = count * sizeof(std::uint32_t);
    if (std::align(HUGE_PAGE, HUGE_PAGE, start, bytes)) madvise(start, bytes, MADV_HUGEPAGE);
#endif
    bitmap.pixels.resize(count);
    return reinterpret_cast<std::uint8_t*>(bitmap.pixels.data());
}

bool Decoders::IsModest(int width, int height, int maxSide) {
    return width >= 1 && height >= 1 && width <= maxSide && height <= maxSide;
}

std::optional<Bitmap> Bitmap::Decode(std::string_view file, int maxSide) {
    Cost cost;
    return Decode(file, maxSide, cost);
}

std::optional<Bitmap> Bitmap::Decode(std::string_view file, int maxSide, Cost& cost) {
    auto decoded = DecodeAny(file, maxSide, std::nullopt, cost);
    if (!decoded) return std::nullopt;
    return std::move(decoded->pixels);
}

std::pair<int, int> Bitmap::FittedSides(int width, int height, int boxWidth, int boxHeight) {
    const double scale =
        std::min({1.0 * boxWidth / std::max(width, 1), 1.0 * boxHeight / std::max(height, 1), 1.0});
    return {std::max(RoundToInt(width * scale), 1), std::max(RoundToInt(height * scale), 1)};
}

std::optional<FittedBitmap> FittedBitmap::Decode(std::string_view file, int maxSide, int boxWidth,
                                                 int boxHeight) {
    Bitmap::Cost cost;
    auto decoded = DecodeAny(file, maxSide, Box{boxWidth, boxHeight}, cost);
    if (!decoded) return std::nullopt;
    const auto [width, height] =
        Bitmap::FittedSides(decoded->fileWidth, decoded->fileHeight, boxWidth, boxHeight);
    if (width != decoded->pixels.width || height != decoded->pixels.height) {
        decoded->pixels = decoded->pixels.Shrunk(width, height);
    }
    return decoded;
}

// A box filter, one side at a time: each new pixel takes the old ones under it, in proportion to how much of
// each it covers. The pixels are premultiplied, so a clear pixel lends its neighbours no colour.
Bitmap Bitmap::Shrunk(int newWidth, int newHeight) const {
    newWidth = std::clamp(newWidth, 1, std::max(width, 1));
    newHeight = std::clamp(newHeight, 1, std::max(height, 1));
    Bitmap shrunk{.width = newWidth, .height = newHeight, .bOpaque = bOpaque, .pixels = {}};
    if (newWidth == width && newHeight == height) {
        shrunk.pixels = pixels;
        return shrunk;
    }
    const std::vector across = Spans(width, newWidth);
    const std::vector down = Spans(height, newHeight);
    shrunk.pixels.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));

    std::vector<float> row(static_cast<std::size_t>(newWidth) * 4);
    std::vector<float> sum(row.size());
    for (int y = 0; y < newHeight; ++y) {
        std::ranges::fill(sum, 0.0F);
        for (const auto& [from, weight] : down[static_cast<std::size_t>(y)]) {
            ShrinkRow(&pixels[static_cast<std::size_t>(from) * static_cast<std::size_t>(width)], across, row);
            for (std::size_t i = 0; i < row.size(); ++i) sum[i] += weight * row[i];
        }
        std::uint32_t* out = &shrunk.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(newWidth)];
        for (int x = 0; x < newWidth; ++x) {
            const float* channels = &sum[static_cast<std::size_t>(x) * 4];
            const auto byte = [](float value) {
                return static_cast<std::uint32_t>(std::clamp(value + 0.5F, 0.0F, 255.0F));
            };
            out[x] =
                Decoders::Pack(byte(channels[3]), byte(channels[2]), byte(channels[1]), byte(channels[0]));
        }
    }
    return shrunk;
}
