/*
 * Reads and writes numbers with from_chars and to_chars, and cuts text into pieces. The parsers
 * trim first and then take the number off the front of a view, so that what is left shows whether
 * anything followed it. The views returned point into the caller's text, which must outlive them.
 */
#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::string_view WHITE_SPACE = " \t\r\n";

// Reads the number at the start of the text and removes it from there.
std::optional<double> TakeNumber(std::string_view& text) {
    // from_chars accepts a minus sign but no plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which are refused here.
    if (error != std::errc{} || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

}  // namespace

int RoundToInt(double value) {
    // 2.5 gives 3 and -2.5 gives -2.
    return ToInt(std::floor(value + 0.5));
}

std::optional<double> ParseNumber(std::string_view text) {
    text = Trim(text);
    const auto value = TakeNumber(text);
    // "12px" leaves "px" and so gives nothing; empty text has already failed in TakeNumber.
    return text.empty() ? value : std::nullopt;
}

std::optional<double> LeadingNumber(std::string_view text) {
    text = Trim(text);
    return TakeNumber(text);
}

std::optional<int> LeadingInt(std::string_view text) {
    text = Trim(text);
    const bool bNegative = text.starts_with('-');
    if (bNegative || text.starts_with('+')) text.remove_prefix(1);
    const bool bHex = text.starts_with("0x") || text.starts_with("0X");
    if (bHex) text.remove_prefix(2);

    std::uint64_t digits = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), digits, bHex ? 16 : 10).ec != std::errc{}) {
        return std::nullopt;
    }
    // Keeps the low 32 bits, so "0xFFFFFFFF" gives -1 and "4294967297" gives 1; only digits beyond
    // 64 bits are refused.
    return static_cast<int>(static_cast<std::uint32_t>(bNegative ? 0 - digits : digits));
}

std::string ToText(double value) {
    // Fixed notation writes out every place: the largest double has 309 digits.
    char buffer[400];
    // Negative zero equals 0 too, so it is written without its sign.
    const double unsignedZero = value == 0 ? 0 : value;
    return {buffer, std::to_chars(buffer, std::end(buffer), unsignedZero, std::chars_format::fixed).ptr};
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto at = text.find(separator); at != text.npos; at = text.find(separator)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    // Text without a separator, even empty text, still gives one piece.
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> Words(std::string_view text) {
    constexpr std::string_view GAPS = " \t\r\n,";
    std::vector<std::string_view> words;
    for (auto first = text.find_first_not_of(GAPS); first != text.npos;) {
        // The last word has no gap after it: npos becomes the text's size, and the next search
        // then ends the loop.
        const auto end = std::min(text.find_first_of(GAPS, first), text.size());
        words.push_back(text.substr(first, end - first));
        first = text.find_first_not_of(GAPS, end);
    }
    return words;
}
