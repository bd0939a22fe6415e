#include "platform/Bitmap.h"

#include <png.h>
#include <sys/mman.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Numbers.h"

namespace {

struct Box {
    int width = 0;
    int height = 0;
};

constexpr std::size_t HUGE_PAGE = 2 << 20;
// A broken stream is refused rather than shown in part, and a progressive one may not make the decoder
// loop over thousands of scans.
constexpr int JPEG_FLAGS = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
constexpr int LAST_PASS = 6;  // of an interlaced PNG, counted from 0
// What libpng reads at a time, and what may follow the last row.
constexpr std::size_t PNG_READ_SIZE = 1024;

constexpr std::uint32_t Pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// Both decoders write straight into the bitmap: a battlefield is twenty megabytes, and every copy of it shows
// in the time that a level takes to load.
std::uint8_t* Allocate(Bitmap& bitmap) {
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

bool IsModest(int width, int height, int maxSide) {
    return width >= 1 && height >= 1 && width <= maxSide && height <= maxSide;
}

// The smallest of the decoder's own scales that still gives enough pixels for that box.
tjscalingfactor LeastScale(int width, int height, int boxWidth, int boxHeight) {
    const auto [leastWidth, leastHeight] = Bitmap::FittedSides(width, height, boxWidth, boxHeight);
    tjscalingfactor least{1, 1};
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor factor = factors[i];
        const bool bSmaller = factor.num * least.denom < least.num * factor.denom;
        if (bSmaller && TJSCALED(width, factor) >= leastWidth && TJSCALED(height, factor) >= leastHeight) {
            least = factor;
        }
    }
    return least;
}

// With a box, at the least scale that fills it; without one, whole.
bool DecodeJpeg(std::string_view file, int maxSide, std::optional<Box> box, FittedBitmap& fitted,
                Bitmap::Cost& /*untold*/) {
    const std::unique_ptr<void, decltype(&tjDestroy)> decoder(tjInitDecompress(), tjDestroy);
    if (!decoder) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    int sampling = 0, colorSpace = 0;
    Bitmap& bitmap = fitted.pixels;
    bitmap.bOpaque = true;
    if (tjDecompressHeader3(decoder.get(), bytes, file.size(), &fitted.fileWidth, &fitted.fileHeight,
                            &sampling, &colorSpace) != 0 ||
        !IsModest(fitted.fileWidth, fitted.fileHeight, maxSide)) {
        return false;
    }
    const tjscalingfactor scale =
        box ? LeastScale(fitted.fileWidth, fitted.fileHeight, box->width, box->height)
            : tjscalingfactor{1, 1};
    bitmap.width = TJSCALED(fitted.fileWidth, scale);
    bitmap.height = TJSCALED(fitted.fileHeight, scale);
    return tjDecompress2(decoder.get(), bytes, file.size(), Allocate(bitmap), bitmap.width, 0, bitmap.height,
                         TJPF_BGRA, JPEG_FLAGS) == 0;
}

// The file as libpng reads it.
struct PngSource {
    std::string_view file;
    std::size_t at = 0;
    png_uint_32 height = 0;  // of the rows being read; none while the header is read
    std::size_t tail = 0;    // read after the last row
};

void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

[[noreturn]] void GiveUp(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}

bool HasAllRows(png_structp png, const PngSource& source) {
    return source.height > 0 &&
           (png_get_current_pass_number(png) > LAST_PASS || png_get_current_row_number(png) >= source.height);
}

// Once the last row is in, libpng inflates whatever image data is left, to see that it ends there: a megabyte
// of it can be a gigabyte of zeros. A well-made file has only a few bytes left by then, so a picture whose
// data runs on for longer is refused before it is inflated.
void ReadPng(png_structp png, png_bytep out, std::size_t count) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (HasAllRows(png, source)) source.tail += count;
    if (source.tail > PNG_READ_SIZE || count > source.file.size() - source.at) png_error(png, "refused");
    std::memcpy(out, source.file.data() + source.at, count);
    source.at += count;
}

// Of the chunks that may come before the pixels, only those that change the colours are read. Text, profiles
// and the like are skipped unopened, so that none of them can be inflated either.
void ReadOnlyWhatColours(png_structp png) {
    static constexpr png_byte COLOURING[] = {'g', 'A', 'M', 'A', '\0', 's', 'R', 'G', 'B', '\0'};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, COLOURING, 2);
}

// Whatever the file holds becomes 8-bit BGRA in the sRGB space. A file that does not give its gamma is sRGB
// already, at any depth, as it is to every other viewer; the screen's gamma stands in for its own.
int SetUpTransforms(png_structp png, png_infop info) {
    const png_byte colourType = png_get_color_type(png, info);
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_expand(png);
    png_set_scale_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
    return png_set_interlace_handling(png);
}

// Nothing here may need destroying: an error jumps straight back to the start.
bool ReadPngRows(png_structp png, png_infop info, PngSource& source, int maxSide, Bitmap& bitmap) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, ReadPng);
    png_set_compression_buffer_size(png, PNG_READ_SIZE);
    ReadOnlyWhatColours(png);
    png_read_info(png, info);
    bitmap.width = static_cast<int>(png_get_image_width(png, info));
    bitmap.height = static_cast<int>(png_get_image_height(png, info));
    if (!IsModest(bitmap.width, bitmap.height, maxSide)) return false;
    const int passes = SetUpTransforms(png, info);
    png_read_update_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.width) * sizeof(std::uint32_t);
    if (png_get_rowbytes(png, info) != rowBytes) return false;
    std::uint8_t* const pixels = Allocate(bitmap);
    source.height = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < bitmap.height; ++y) png_read_row(png, pixels + y * rowBytes, nullptr);
    }
    return true;
}

void Premultiply(Bitmap& bitmap) {
    for (std::uint32_t& pixel : bitmap.pixels) {
        const std::uint32_t alpha = pixel >> 24;
        const auto channel = [&](int shift) { return (pixel >> shift & 0xFF) * alpha / 255; };
        if (alpha != 255) pixel = Pack(alpha, channel(16), channel(8), channel(0));
    }
}

png_voidp Reserve(png_structp png, png_alloc_size_t size) {
    *static_cast<std::size_t*>(png_get_mem_ptr(png)) += size;
    return std::malloc(size);
}

void Release(png_structp /*png*/, png_voidp block) {
    std::free(block);
}

bool DecodePng(std::string_view file, int maxSide, std::optional<Box> /*a PNG is read whole*/,
               FittedBitmap& fitted, Bitmap::Cost& cost) {
    Bitmap& bitmap = fitted.pixels;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, GiveUp, IgnoreWarning,
                                               &cost.bytesReserved, Reserve, Release);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngSource source{file};
    const bool bRead = info && ReadPngRows(png, info, source, maxSide, bitmap);
    png_destroy_read_struct(&png, &info, nullptr);
    cost.bytesRead = source.at;
    if (bRead) Premultiply(bitmap);
    fitted.fileWidth = bitmap.width;
    fitted.fileHeight = bitmap.height;
    return bRead;
}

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
    if (!(bPng ? DecodePng : DecodeJpeg)(file, maxSide, box, decoded, cost)) return std::nullopt;
    return decoded;
}

}  // namespace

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
            out[x] = Pack(byte(channels[3]), byte(channels[2]), byte(channels[1]), byte(channels[0]));
        }
    }
    return shrunk;
}
