#pragma once

#include <charconv>
#include <ostream>
#include <string_view>

// The build hands baked data to the game as a row of records, each "header<tab>size<newline>bytes".
struct Record {
    std::string_view header;
    std::string_view bytes;
};

inline std::ostream& operator<<(std::ostream& out, const Record& record) {
    return out << record.header << '\t' << record.bytes.size() << '\n' << record.bytes;
}

// Reads the first record and removes it from the data.
inline Record TakeRecord(std::string_view& data) {
    const auto tab = data.find('\t');
    const auto start = data.find('\n', tab) + 1;
    std::size_t size = 0;
    std::from_chars(data.data() + tab + 1, data.data() + start, size);
    const Record record{data.substr(0, tab), data.substr(start, size)};
    data.remove_prefix(start + size);
    return record;
}
