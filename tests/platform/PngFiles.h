#pragma once

#include <cstdint>
#include <functional>
#include <string>

// PNGs made here byte by byte, in any layout that the format allows, so that a test can set every sample and
// every chunk that comes before the pixels.
namespace PngFiles {

struct Layout {
    int depth = 8;
    int colourType = 0;
    std::string before;  // chunks between the header and the image data: a palette, colours, transparency
};

// The value of one sample, in the file's own depth: a palette index, or a grey, red, green, blue or alpha.
using Sample = std::function<std::uint32_t(std::uint32_t x, std::uint32_t y, int channel)>;

int ChannelsOf(int colourType);

std::string BigEndian(std::uint32_t value);

// Each row after a filter byte of none; interlaced, pass after pass.
std::string PngOf(std::uint32_t width, std::uint32_t height, const Layout& layout, bool bInterlaced,
                  const Sample& sample);

}  // namespace PngFiles
