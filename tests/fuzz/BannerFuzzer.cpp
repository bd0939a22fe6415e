// Feeds the banner's reader with libFuzzer: whatever the sponsor's server answers, the game either refuses it
// or gets a picture of modest size that decodes whole. Run it with a small -malloc_limit_mb, so that a header
// that talks the decoder into reserving too much is caught. See docs/architecture.md for how to run it.
#include <cstdlib>

#include "platform/Bitmap.h"
#include "platform/services/ImageRequest.h"

namespace {

constexpr int MAX_SIDE = 2048;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto image = ImageRequest::Accept(bytes);
    if (!image) return 0;
    const auto bitmap = Bitmap::Decode(image->bytes, MAX_SIDE);
    const auto isModest = [](double side) { return side >= 1 && side <= MAX_SIDE; };
    if (image->bytes != bytes || !isModest(image->size.x) || !isModest(image->size.y) || !bitmap ||
        bitmap->width != image->size.x || bitmap->height != image->size.y ||
        bitmap->pixels.size() != static_cast<std::size_t>(bitmap->width) * bitmap->height) {
        std::abort();
    }
    return 0;
}
