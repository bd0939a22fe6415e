#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Files that a hostile server might send as its banner, made here byte by byte: each is small, passes a look
// at its header, and costs whoever decodes it carelessly far more than its size.
namespace HostileImages {

std::string PngChunk(std::string_view type, std::string_view data);

// An 8-bit RGBA PNG of that size, not interlaced, with those chunks around its image data.
std::string Png(std::uint32_t width, std::uint32_t height, std::string_view imageData,
                std::string_view before = {}, std::string_view after = {});

std::string Zlib(std::string_view bytes);

// A zlib stream of that many mebibytes of zeros, in a thousandth of that.
std::string ZlibZeros(int mebibytes);

// A progressive greyscale JPEG of 2048 x 2048 in a few kilobytes, with hundreds of scans that the decoder
// goes through one by one.
std::string ManyScanJpeg();

}  // namespace HostileImages
