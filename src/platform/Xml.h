#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

using XmlDocument = std::shared_ptr<const pugi::xml_document>;

// Throws an error with the document's name and the line of the fault when the text is not well formed.
XmlDocument ParseXml(std::string_view text, std::string_view name);

// A line ends at "\n", at "\r\n" or at a lone "\r", as the parser reads them; these are where.
std::vector<std::size_t> LineEnds(std::string_view text);

// The line, counted from 1, on which the byte at the offset stands.
std::size_t LineOf(std::string_view text, std::size_t offset);
