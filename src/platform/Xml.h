#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string_view>

using XmlDocument = std::shared_ptr<const pugi::xml_document>;

// Throws an error with the document's name and the line of the fault when the text is not well formed.
XmlDocument ParseXml(std::string_view text, std::string_view name);
