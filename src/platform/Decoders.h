#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Bitmap.h"

// The PNG and JPEG decoders behind `Bitmap::Decode`, and what they share with it. Each fills `fitted`, and
// says whether the file decoded whole; neither reserves the pixels before it has seen that the sides are
// modest.
namespace Decoders {

struct Box {
    int width = 0;
    int height = 0;
};

constexpr std::uint32_t Pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

bool IsModest(int width, int height, int maxSide);

// The bitmap's pixels for its sides, as bytes that a decoder writes into.
std::uint8_t* Allocate(Bitmap& bitmap);

// Read whole; `box` is not used.
bool DecodePng(std::string_view file, int maxSide, std::optional<Box> box, FittedBitmap& fitted,
               Bitmap::Cost& cost);

// With a box, at the least of the decoder's own scales that fills it; without one, whole. It tells no cost.
bool DecodeJpeg(std::string_view file, int maxSide, std::optional<Box> box, FittedBitmap& fitted,
                Bitmap::Cost& cost);

}  // namespace Decoders
