// Feeds the banner's reader with libFuzzer: whatever the sponsor's server answers, the game either refuses it
// or gets a picture of modest size, decoded whole, and soon, in no more pixels than the space it is shown in,
// and premultiplied as the renderer takes it.
// Run it with a small -malloc_limit_mb, so that a header that talks the decoder into reserving too much is
// caught; with a -timeout of a few seconds, so that a file that keeps the decoder busy is caught too; and
// with -max_len as large as the answers that the game takes, since a small file cannot hold much that
// unfolds. See docs/architecture.md for how to run it.
#include <cstdlib>
#include <string_view>

#include "platform/services/ImageRequest.h"

namespace {

// Twice the banner's space on the stage. Some of the first inputs are longer than it, so that they are
// shrunk.
constexpr ImageRequest::Box SPACE{600, 500};

// Premultiplied, whether decoded or shrunk: no channel above its alpha, and an opaque picture all opaque.
bool IsPremultiplied(const Bitmap& bitmap) {
    for (const std::uint32_t pixel : bitmap.pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if ((pixel >> 16 & 0xFF) > alpha || (pixel >> 8 & 0xFF) > alpha || (pixel & 0xFF) > alpha)
            return false;
        if (bitmap.bOpaque && alpha != 0xFF) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto answer = ImageRequest::Accept({reinterpret_cast<const char*>(data), size}, SPACE);
    if (!answer) return 0;
    const Bitmap& pixels = answer->pixels;
    const auto isModest = [](int side, int most) { return side >= 1 && side <= most; };
    if (!isModest(answer->fileWidth, ImageRequest::MAX_SIDE) ||
        !isModest(answer->fileHeight, ImageRequest::MAX_SIDE) || !isModest(pixels.width, SPACE.width) ||
        !isModest(pixels.height, SPACE.height) || pixels.width > answer->fileWidth ||
        pixels.height > answer->fileHeight ||
        pixels.pixels.size() != static_cast<std::size_t>(pixels.width) * pixels.height ||
        !IsPremultiplied(pixels)) {
        std::abort();
    }
    return 0;
}
