/*
 * Packs and unpacks raw deflate data with zlib, each in a single call on a buffer sized beforehand
 * and then cut to what was written.
 */
#include "platform/Deflate.h"

#define ZLIB_CONST
#include <zlib.h>

#include <new>

namespace {

// A negative window size asks zlib for a stream without header or checksum.
constexpr int RAW_STREAM = -MAX_WBITS;
constexpr int DEFAULT_MEMORY_LEVEL = 8;

// The stream holds bare pointers, so neither buffer may move or be resized until zlib is done.
void Connect(z_stream& stream, std::string_view input, std::string& output) {
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
}

}  // namespace

std::string Deflate(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, RAW_STREAM, DEFAULT_MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    // The bound depends on the settings given to deflateInit2, so it is asked for afterwards; it
    // leaves room to finish in one call.
    std::string output(deflateBound(&stream, bytes.size()), '\0');
    Connect(stream, bytes, output);
    deflate(&stream, Z_FINISH);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return output;
}

std::optional<std::string> Inflate(std::string_view bytes, std::size_t maxBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, RAW_STREAM) != Z_OK) throw std::bad_alloc();
    std::string output(maxBytes, '\0');
    Connect(stream, bytes, output);
    // Data that would unpack to more than maxBytes runs out of room before the stream's end and
    // gives nothing, as does data cut short.
    const bool bWhole = inflate(&stream, Z_FINISH) == Z_STREAM_END;
    output.resize(stream.total_out);
    inflateEnd(&stream);
    if (!bWhole) return std::nullopt;
    return output;
}
