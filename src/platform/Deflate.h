#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Raw DEFLATE, without a zlib or gzip header.
std::string Deflate(std::string_view bytes);

// Nothing if the stream is damaged, cut short or would grow beyond `maxBytes`.
std::optional<std::string> Inflate(std::string_view bytes, std::size_t maxBytes);
