#include "platform/Bitmap.h"

#include <png.h>
#include <sys/mman.h>
#include <turbojpeg.h>

#include <cstring>
#include <memory>

namespace {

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

bool DecodeJpeg(std::string_view file, int maxSide, Bitmap& bitmap) {
    const std::unique_ptr<void, decltype(&tjDestroy)> decoder(tjInitDecompress(), tjDestroy);
    if (!decoder) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    int sampling = 0, colorSpace = 0;
    bitmap.bOpaque = true;
    return tjDecompressHeader3(decoder.get(), bytes, file.size(), &bitmap.width, &bitmap.height, &sampling,
                               &colorSpace) == 0 &&
           IsModest(bitmap.width, bitmap.height, maxSide) &&
           tjDecompress2(decoder.get(), bytes, file.size(), Allocate(bitmap), bitmap.width, 0, bitmap.height,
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

// Whatever the file holds becomes 8-bit BGRA in the sRGB space. Without a gamma of its own, a 16-bit file is
// taken to be linear and any other to be sRGB already.
int SetUpTransforms(png_structp png, png_infop info) {
    const png_byte colourType = png_get_color_type(png, info);
    png_set_alpha_mode(png, PNG_ALPHA_PNG,
                       png_get_bit_depth(png, info) == 16 ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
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

bool DecodePng(std::string_view file, int maxSide, Bitmap& bitmap) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, GiveUp, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngSource source{file};
    const bool bRead = info && ReadPngRows(png, info, source, maxSide, bitmap);
    png_destroy_read_struct(&png, &info, nullptr);
    if (bRead) Premultiply(bitmap);
    return bRead;
}

}  // namespace

std::optional<Bitmap> Bitmap::Decode(std::string_view file, int maxSide) {
    Bitmap bitmap;
    const bool bPng = file.starts_with("\x89PNG");
    if (!bPng && !file.starts_with("\xFF\xD8")) return std::nullopt;
    if (!(bPng ? DecodePng : DecodeJpeg)(file, maxSide, bitmap)) return std::nullopt;
    return bitmap;
}
