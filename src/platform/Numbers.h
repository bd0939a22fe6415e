#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Conversions between numbers and text. None of them looks at the locale.

inline constexpr double LARGEST_REAL = std::numeric_limits<double>::max();

// Truncates toward zero. NaN gives 0 and values out of range give the nearest int.
constexpr int ToInt(double value) {
    using Limits = std::numeric_limits<int>;
    if (value != value) return 0;
    if (value >= Limits::max()) return Limits::max();
    if (value <= Limits::min()) return Limits::min();
    return static_cast<int>(value);
}

// Rounds to the nearest int, halves upwards.
int RoundToInt(double value);

// The whole text as a number, white space around it ignored; nothing if it is anything else.
std::optional<double> ParseNumber(std::string_view text);

// The number that the text starts with ("12px" is 12). LeadingInt also reads "0x1F".
std::optional<double> LeadingNumber(std::string_view text);
std::optional<int> LeadingInt(std::string_view text);

// The shortest text that reads back as the same number: "8", "0.25".
std::string ToText(double value);

std::string_view Trim(std::string_view text);
std::string ToUpper(std::string_view text);

// Every piece between separators, empty ones included. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

// The runs of characters between white space and commas.
std::vector<std::string_view> Words(std::string_view text);
