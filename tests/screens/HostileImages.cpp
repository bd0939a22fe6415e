#include "screens/HostileImages.h"

#include <zlib.h>

#include <array>

namespace {

constexpr std::size_t MEBIBYTE = 1 << 20;
constexpr std::uint32_t ADLER_MODULUS = 65521;
constexpr int JPEG_SIDE = 2048;
constexpr int JPEG_BLOCKS = (JPEG_SIDE / 8) * (JPEG_SIDE / 8);
constexpr int LAST_AC_COEFFICIENT = 63;
constexpr int AC_FIRST_SHIFT = 6;  // so that each coefficient comes in seven scans: 442 in all

std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string JpegSegment(char marker, const std::string& body) {
    const std::size_t length = body.size() + 2;
    return std::string{'\xFF', marker, static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)} +
           body;
}

// A table with a single code, "0", for one symbol.
std::string HuffmanTable(char tableClass, char symbol) {
    std::string counts(16, '\0');
    counts[0] = 1;
    return JpegSegment('\xC4', tableClass + counts + symbol);
}

std::string JpegScan(int first, int last, int high, int low, const std::string& data) {
    const std::string header{
        1, 1, 0, static_cast<char>(first), static_cast<char>(last), static_cast<char>(high << 4 | low)};
    return JpegSegment('\xDA', header) + data;
}

}  // namespace

std::string HostileImages::PngChunk(std::string_view type, std::string_view data) {
    std::string typed = std::string(type) + std::string(data);
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return BigEndian(static_cast<std::uint32_t>(data.size())) + typed +
           BigEndian(static_cast<std::uint32_t>(crc));
}

std::string HostileImages::Png(std::uint32_t width, std::uint32_t height, std::string_view imageData,
                               std::string_view before, std::string_view after) {
    const std::string header = BigEndian(width) + BigEndian(height) + std::string{8, 6, 0, 0, 0};
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header) + std::string(before) +
           PngChunk("IDAT", imageData) + std::string(after) + PngChunk("IEND", "");
}

std::string HostileImages::Zlib(std::string_view bytes) {
    std::string out(compressBound(static_cast<uLong>(bytes.size())), '\0');
    uLongf size = out.size();
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             static_cast<uLong>(bytes.size()));
    out.resize(size);
    return out;
}

std::string HostileImages::ZlibZeros(int mebibytes) {
    const std::string zeros(MEBIBYTE, '\0');
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    const auto squeeze = [&](std::size_t size, int flush) {
        std::string out(deflateBound(&stream, size) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(size);
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, flush);
        out.resize(out.size() - stream.avail_out);
        return out;
    };
    // A full flush starts the compressor afresh, so the second mebibyte's bytes do for every later one.
    std::string result = squeeze(MEBIBYTE, Z_FULL_FLUSH);
    const std::string piece = squeeze(MEBIBYTE, Z_FULL_FLUSH);
    for (int i = 2; i < mebibytes; ++i) result += piece;
    std::string end = squeeze(0, Z_FINISH);
    deflateEnd(&stream);
    // The check sum of zeros alone: its low half stays 1, and its high half counts them.
    const std::uint64_t count = static_cast<std::uint64_t>(mebibytes) * MEBIBYTE;
    end.replace(end.size() - 4, 4, BigEndian(static_cast<std::uint32_t>(count % ADLER_MODULUS) << 16 | 1));
    return result + end;
}

// Every block is empty: the DC scan spends a bit on each, and every AC scan is four runs of 16384 empty
// blocks, each run the one code and fourteen bits of nought.
std::string HostileImages::ManyScanJpeg() {
    const char high = static_cast<char>(JPEG_SIDE >> 8), low = static_cast<char>(JPEG_SIDE & 0xFF);
    std::string jpeg = "\xFF\xD8" + JpegSegment('\xDB', '\0' + std::string(64, '\1')) +
                       JpegSegment('\xC2', {8, high, low, high, low, 1, 1, 0x11, 0}) +
                       HuffmanTable('\x00', '\x00') + HuffmanTable('\x10', '\xE0');
    jpeg += JpegScan(0, 0, 0, 0, std::string(JPEG_BLOCKS / 8, '\0'));
    const std::string runs{0, 0, 0, 0, 0, 0, 0, '\x0F'};
    for (int k = 1; k <= LAST_AC_COEFFICIENT; ++k) {
        jpeg += JpegScan(k, k, 0, AC_FIRST_SHIFT, runs);
        for (int shift = AC_FIRST_SHIFT; shift > 0; --shift) jpeg += JpegScan(k, k, shift, shift - 1, runs);
    }
    return jpeg + "\xFF\xD9";
}
