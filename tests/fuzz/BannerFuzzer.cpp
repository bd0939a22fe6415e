// Feeds the banner's reader with libFuzzer: whatever the sponsor's server answers, the game either refuses it
// or gets a picture of modest size, decoded whole, and soon. Run it with a small -malloc_limit_mb, so that a
// header that talks the decoder into reserving too much is caught; with a -timeout of a few seconds, so that
// a file that keeps the decoder busy is caught too; and with -max_len as large as the answers that the game
// takes, since a small file cannot hold much that unfolds. See docs/architecture.md for how to run it.
#include <cstdlib>
#include <string_view>

#include "platform/services/ImageRequest.h"

namespace {

constexpr int MAX_SIDE = 2048;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bitmap = ImageRequest::Accept({reinterpret_cast<const char*>(data), size});
    if (!bitmap) return 0;
    const auto isModest = [](int side) { return side >= 1 && side <= MAX_SIDE; };
    if (!isModest(bitmap->width) || !isModest(bitmap->height) ||
        bitmap->pixels.size() != static_cast<std::size_t>(bitmap->width) * bitmap->height) {
        std::abort();
    }
    return 0;
}
