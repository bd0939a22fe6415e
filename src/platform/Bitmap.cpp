#include "platform/Bitmap.h"

#include <png.h>
#include <sys/mman.h>
#include <turbojpeg.h>

#include <memory>

namespace {

constexpr std::size_t HUGE_PAGE = 2 << 20;
// A broken stream is refused rather than shown in part, and a progressive one may not make the decoder
// loop over thousands of scans.
constexpr int JPEG_FLAGS = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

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

bool DecodePng(std::string_view file, int maxSide, Bitmap& bitmap) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return false;
    // The header has been read and nothing else: whatever goes wrong from here on must free the decoder.
    const std::unique_ptr<png_image, decltype(&png_image_free)> reading(&png, png_image_free);
    png.format = PNG_FORMAT_BGRA;
    bitmap.width = static_cast<int>(png.width);
    bitmap.height = static_cast<int>(png.height);
    if (!IsModest(bitmap.width, bitmap.height, maxSide) ||
        !png_image_finish_read(&png, nullptr, Allocate(bitmap), 0, nullptr)) {
        return false;
    }

    for (std::uint32_t& pixel : bitmap.pixels) {
        const std::uint32_t alpha = pixel >> 24;
        const auto channel = [&](int shift) { return (pixel >> shift & 0xFF) * alpha / 255; };
        if (alpha != 255) pixel = Pack(alpha, channel(16), channel(8), channel(0));
    }
    return true;
}

}  // namespace

std::optional<Bitmap> Bitmap::Decode(std::string_view file, int maxSide) {
    Bitmap bitmap;
    const bool bPng = file.starts_with("\x89PNG");
    if (!bPng && !file.starts_with("\xFF\xD8")) return std::nullopt;
    if (!(bPng ? DecodePng : DecodeJpeg)(file, maxSide, bitmap)) return std::nullopt;
    return bitmap;
}
