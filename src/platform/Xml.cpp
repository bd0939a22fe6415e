/*
 * Parses XML text into a shared, read-only document and turns byte offsets into line numbers, so
 * that a parse error reads "name:line: description". LineOf counts the line ends that LineEnds
 * finds before the offset.
 */
#include "platform/Xml.h"

#include <algorithm>
#include <stdexcept>
#include <string>

XmlDocument ParseXml(std::string_view text, std::string_view name) {
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size());
    if (!result) {
        const std::size_t line = LineOf(text, static_cast<std::size_t>(result.offset));
        throw std::runtime_error(std::string(name) + ':' + std::to_string(line) + ": " +
                                 result.description());
    }
    return document;
}

std::vector<std::size_t> LineEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    for (std::size_t at = text.find_first_of("\r\n"); at != std::string_view::npos;
         at = text.find_first_of("\r\n", at + 1)) {
        // A "\r\n" pair counts once, at its "\n": "a\r\nb\rc" gives 2 and 4.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        ends.push_back(at);
    }
    return ends;
}

std::size_t LineOf(std::string_view text, std::size_t offset) {
    const std::vector<std::size_t> ends = LineEnds(text.substr(0, std::min(offset, text.size())));
    return 1 + ends.size();
}
