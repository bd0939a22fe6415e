#include "platform/Decoders.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

namespace {

using Decoders::Allocate;
using Decoders::IsModest;
using Decoders::Pack;

constexpr int LAST_PASS = 6;  // of an interlaced PNG, counted from 0
// What libpng reads at a time, and what may follow the last row.
constexpr std::size_t PNG_READ_SIZE = 1024;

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

}  // namespace

bool Decoders::DecodePng(std::string_view file, int maxSide, std::optional<Box> /*a PNG is read whole*/,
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
