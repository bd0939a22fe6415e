#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// A PNG or JPEG, decoded into premultiplied 0xAARRGGBB pixels, row by row.
struct Bitmap {
    // Nothing unless the bytes are a PNG or JPEG that decodes whole, with neither side above `maxSide`. The
    // sides are those that the decoder itself reads from the header, and they are checked before anything is
    // allocated for the pixels, so bytes from outside cannot make it reserve more than that.
    static std::optional<Bitmap> Decode(std::string_view file, int maxSide);

    int width = 0;
    int height = 0;
    bool bOpaque = false;
    std::vector<std::uint32_t> pixels;
};
