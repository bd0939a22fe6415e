#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// A PNG or JPEG, decoded into premultiplied 0xAARRGGBB pixels, row by row.
struct Bitmap {
    // Nothing unless the bytes are a PNG or JPEG that decodes whole, with neither side above `maxSide`. The
    // sides are those that the decoder itself reads from the header, and they are checked before anything is
    // allocated for the pixels, so bytes from outside cannot make it reserve more than that.
    static std::optional<Bitmap> Decode(std::string_view file, int maxSide);

    // What reading a PNG took, whether or not it was accepted, for those who must know that a hostile file
    // stayed cheap. A JPEG's decoder takes the file whole and tells nothing.
    struct Cost {
        std::size_t bytesRead = 0;      // of the file
        std::size_t bytesReserved = 0;  // by libpng, added up; the pixels aside
    };
    static std::optional<Bitmap> Decode(std::string_view file, int maxSide, Cost& cost);

    // The sides of a picture that is shrunk, keeping its shape, until it fits within a box. They never grow,
    // and never fall below one pixel.
    static std::pair<int, int> FittedSides(int width, int height, int boxWidth, int boxHeight);

    // The same picture in fewer pixels, each the mean of the area that it covers. Neither side grows.
    Bitmap Shrunk(int newWidth, int newHeight) const;

    int width = 0;
    int height = 0;
    bool bOpaque = false;
    std::vector<std::uint32_t> pixels;
};

// A picture decoded to be shown within a box of pixels, and no larger than that box.
struct FittedBitmap {
    // As `Bitmap::Decode`, and then shrunk to fit. A JPEG is decoded straight at the smallest of its
    // decoder's own scales that still has the pixels: an eighth of them takes an eighth of the time and of
    // the memory.
    static std::optional<FittedBitmap> Decode(std::string_view file, int maxSide, int boxWidth,
                                              int boxHeight);

    int fileWidth = 0;  // the sides that the picture has in the file
    int fileHeight = 0;
    Bitmap pixels;
};
