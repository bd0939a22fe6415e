#include "platform/Documents.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/BuildSettings.h"
#include "platform/Clock.h"
#include "platform/Embedded.h"
#include "platform/Files.h"
#include "platform/Numbers.h"

namespace {

std::map<std::string, std::string, std::less<>> substitutes;

// What an open document was read from, so that a fault found in it later can say where it lies.
struct Source {
    std::string Path;
    std::vector<std::size_t> LineEnds;
};
std::map<const void*, Source> sources;

const void* KeyOf(const pugi::xml_node& node) {
    return node.root().internal_object();
}

// The length of the UTF-8 sequence that starts the text, or 0 if it is none.
std::size_t SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead < 0x80) {
        length = 1;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
    }
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Whether a character reference at the start of the text stands for NUL, which would cut short the value
// that holds it: "&#0;", "&#x00;".
bool IsNulReference(std::string_view text) {
    text.remove_prefix(2);
    if (text.starts_with('x') || text.starts_with('X')) text.remove_prefix(1);
    const std::size_t zeros = text.find_first_not_of('0');
    return zeros > 0 && zeros != std::string_view::npos && text[zeros] == ';';
}

// The parser would read past what it cannot take, or stop at a NUL and blame the end of the text.
void RequireUtf8Text(std::string_view text, const std::string& path) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        throw std::runtime_error(path + " is written in UTF-16; documents are UTF-8");
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = text[at] == '\0' ? 0 : SequenceLength(text.substr(at));
        if (length == 0) {
            throw std::runtime_error(path + ", line " + std::to_string(LineOf(text, at)) + ": holds " +
                                     (text[at] == '\0' ? "a NUL byte" : "bytes that are not UTF-8"));
        }
        at += length;
    }
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 1)) {
        if (IsNulReference(text.substr(at)))
            throw std::runtime_error(path + ", line " + std::to_string(LineOf(text, at)) +
                                     ": holds a reference to the NUL character");
    }
}

// The parser takes the first element and would drop any after it.
void RequireOneRoot(const pugi::xml_document& document, const std::string& path) {
    int roots = 0;
    for (const pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_element && ++roots == 1) continue;
        if (node.type() == pugi::node_element)
            throw std::runtime_error(path + ": holds more than one element at the top");
        if (node.type() == pugi::node_pcdata)
            throw std::runtime_error(path + ": holds text outside its element");
    }
}

XmlDocument Open(std::string_view text, const std::string& path) {
    RequireUtf8Text(text, path);
    const XmlDocument parsed = ParseXml(text, path);
    RequireOneRoot(*parsed, path);
    Source source{path, LineEnds(text)};
    const void* key = KeyOf(*parsed);
    sources[key] = std::move(source);
    // The source is forgotten when the last user lets go of the document, which the deleter holds.
    return {parsed.get(), [parsed, key](const pugi::xml_document*) { sources.erase(key); }};
}

std::string ReadDocument(const std::filesystem::path& file, const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        const bool bLink = std::filesystem::is_symlink(std::filesystem::symlink_status(file, error));
        throw std::runtime_error(path + (bLink ? " is a link to nothing" : " is missing"));
    }
    if (status.type() != std::filesystem::file_type::regular)
        throw std::runtime_error(path + " is not a file");
    if (std::filesystem::file_size(file, error) > Documents::MAX_BYTES) {
        throw std::runtime_error(path + " is larger than the " + std::to_string(Documents::MAX_BYTES >> 20) +
                                 " MiB that a document may have");
    }
    auto text = ReadFile(file, Documents::MAX_BYTES);
    if (!text) throw std::runtime_error(path + " cannot be read");
    return std::move(*text);
}

}  // namespace

bool Documents::IsPlainName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

void Documents::Substitute(std::string name, std::string text) {
    substitutes[std::move(name)] = std::move(text);
}

XmlDocument Documents::Embedded(std::string_view name) {
    if (const auto found = substitutes.find(name); found != substitutes.end())
        return Open(found->second, std::string(name) + ".xml");
    return Open(::Embedded::Get("Resources/" + std::string(name) + ".xml"), std::string(name) + ".xml");
}

// A local build reads its file at once, just as the release build takes its embedded copy: a battle whose
// documents arrived a frame later would begin a frame later, and the same clicks would meet another battle.
// A fault is told on the next frame, since the notice tears the battle down, and must not do so inside the
// caller that is still setting it up.
void Documents::Load(std::string_view name, const Lifetime& owner,
                     std::function<void(pugi::xml_node)> onLoaded) {
    if (!BuildSettings::Get().LOCAL_BUILD) {
        onLoaded(Embedded(name)->document_element());
        return;
    }
    const std::string path = BuildSettings::Get().DocumentFolder + '/' + std::string(name) + ".xml";
    try {
        if (!std::ranges::all_of(Split(name, '/'), IsPlainName))
            throw std::runtime_error('"' + std::string(name) + "\" is not the name of a document");
        const std::string text = ReadDocument(path, std::string(name) + ".xml");
        onLoaded(Open(text, std::string(name) + ".xml")->document_element());
    } catch (const std::exception& error) {
        std::cerr << "Could not load " << path << ": " << error.what() << '\n';
        Clock::After(0, owner, [name = std::string(name), fault = std::string(error.what())] {
            if (FailedCb) FailedCb(name, fault);
        });
    }
}

std::string Documents::Where(const pugi::xml_node& node) {
    const auto found = sources.find(KeyOf(node));
    if (found == sources.end()) return {};
    const std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return found->second.Path;
    const auto& ends = found->second.LineEnds;
    const auto line = 1 + std::ranges::lower_bound(ends, static_cast<std::size_t>(offset)) - ends.begin();
    return found->second.Path + ", line " + std::to_string(line);
}
