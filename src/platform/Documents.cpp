#include "platform/Documents.h"

#include <algorithm>
#include <cctype>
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

// The wide encoding that a text is written in, by its byte-order mark or, without one, by the NULs that
// the first two characters have beside them, since a document begins in plain ASCII: "<?" or "<L".
std::string_view WideEncoding(std::string_view text) {
    using namespace std::string_view_literals;
    if (text.starts_with("\xFF\xFE\0\0"sv) || text.starts_with("\0\0\xFE\xFF"sv)) return "UTF-32";
    if (text.starts_with("\xFF\xFE"sv) || text.starts_with("\xFE\xFF"sv)) return "UTF-16";
    const auto nuls = [&](std::size_t size) {
        std::string pattern;
        for (std::size_t i = 0; i < size && i < text.size(); ++i) pattern += text[i] == '\0' ? '0' : 'x';
        return pattern;
    };
    const std::string eight = nuls(8);
    if (eight == "x000x000" || eight == "000x000x") return "UTF-32";
    if (nuls(4) == "x0x0" || nuls(4) == "0x0x") return "UTF-16";
    return {};
}

// The encoding that the declaration names, if it names one: the parser would follow a few of them.
std::string DeclaredEncoding(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!text.starts_with("<?xml")) return {};
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos) return {};
    const std::size_t open = declaration.find_first_of("\"'", key);
    if (open == std::string_view::npos) return {};
    const std::size_t close = declaration.find(declaration[open], open + 1);
    return std::string(
        declaration.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
}

bool IsUtf8Name(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "utf-8" || name == "utf8";
}

// The parser would read past what it cannot take, or stop at a NUL and blame the end of the text.
void RequireUtf8Text(std::string_view text, const std::string& path) {
    // Behind the mark of UTF-8, too.
    const std::string_view unmarked = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    if (const std::string_view wide = WideEncoding(unmarked); !wide.empty())
        throw std::runtime_error(path + " is written in " + std::string(wide) + "; documents are UTF-8");
    if (const std::string declared = DeclaredEncoding(text); !declared.empty() && !IsUtf8Name(declared)) {
        throw std::runtime_error(path + ", line 1: declares the encoding \"" + declared +
                                 "\"; documents are UTF-8");
    }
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

// What keeps a document's file from being read, told of the file: "Map/map1.xml" and "is missing".
class FileFault : public std::runtime_error {
public:
    FileFault(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ' ' + reason), Path(path), Reason(reason) {}

    std::string Path;
    std::string Reason;
};

std::string InWords(const std::error_code& error) {
    std::string words = error.message();
    if (!words.empty()) words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
    return words;
}

std::string ReadDocument(const std::filesystem::path& file, const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        const bool bLink = std::filesystem::is_symlink(std::filesystem::symlink_status(file, error));
        if (bLink) throw FileFault(path, "is a link to nothing");
        const auto folder = std::filesystem::status(file.parent_path(), error).type();
        const std::string folderName = std::filesystem::path(path).parent_path().string();
        if (folder != std::filesystem::file_type::not_found &&
            folder != std::filesystem::file_type::directory && !folderName.empty())
            throw FileFault(path, "is missing, as " + folderName + " is not a folder");
        throw FileFault(path, "is missing");
    }
    // A name too long for the file system, a loop of links, a folder that may not be searched.
    if (error) throw FileFault(path, "cannot be opened: " + InWords(error));
    if (status.type() != std::filesystem::file_type::regular) throw FileFault(path, "is not a file");
    if (std::filesystem::file_size(file, error) > Documents::MAX_BYTES) {
        throw FileFault(path, "is larger than the " + std::to_string(Documents::MAX_BYTES >> 20) +
                                  " MiB that a document may have");
    }
    auto text = ReadFile(file, Documents::MAX_BYTES);
    if (!text) throw FileFault(path, "cannot be read");
    return std::move(*text);
}

}  // namespace

bool Documents::IsPlainName(std::string_view name) {
    return !name.empty() && name.size() <= MAX_NAME && std::ranges::all_of(name, [](char c) {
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
                     std::function<void(pugi::xml_node)> onLoaded, const std::string& namedAt) {
    if (!BuildSettings::Get().LOCAL_BUILD) {
        onLoaded(Embedded(name)->document_element());
        return;
    }
    const std::string path = BuildSettings::Get().DocumentFolder + '/' + std::string(name) + ".xml";
    try {
        if (!std::ranges::all_of(Split(name, '/'), IsPlainName))
            throw std::runtime_error('"' + std::string(name) + "\" is not the name of a document");
        std::string text;
        try {
            text = ReadDocument(path, std::string(name) + ".xml");
        } catch (const FileFault& fault) {
            if (namedAt.empty()) throw;
            throw std::runtime_error(namedAt + " names " + fault.Path + ", which " + fault.Reason);
        }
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
