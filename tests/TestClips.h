#pragma once

#include <memory>
#include <vector>

#include "platform/Xml.h"
#include "platform/display/ClipDef.h"
#include "platform/display/ClipReader.h"

// A clip definition written in a test. Like the embedded ones it lasts for the whole run.
inline const ClipDef& DefineClip(std::string_view xml) {
    static std::vector<std::unique_ptr<ClipDef>> definitions;
    return *definitions.emplace_back(ClipReader::Read(ParseXml(xml, "test")->document_element()));
}

// The message of the error that a call throws; empty if it throws none.
template <class Call>
std::string ErrorOf(const Call& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}
