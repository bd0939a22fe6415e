#include "platform/Xml.h"

#include <algorithm>
#include <stdexcept>
#include <string>

XmlDocument ParseXml(std::string_view text, std::string_view name) {
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size());
    if (!result) {
        const auto line =
            1 + std::ranges::count(text.substr(0, static_cast<std::size_t>(result.offset)), '\n');
        throw std::runtime_error(std::string(name) + ':' + std::to_string(line) + ": " +
                                 result.description());
    }
    return document;
}
