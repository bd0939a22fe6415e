#include "platform/Documents.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/BuildSettings.h"
#include "platform/Clock.h"
#include "platform/Embedded.h"
#include "platform/Files.h"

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

XmlDocument Open(std::string_view text, const std::string& path) {
    const XmlDocument parsed = ParseXml(text, path);
    Source source{path, {}};
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        source.LineEnds.push_back(at);
    const void* key = KeyOf(*parsed);
    sources[key] = std::move(source);
    // The source is forgotten when the last user lets go of the document, which the deleter holds.
    return {parsed.get(), [parsed, key](const pugi::xml_document*) { sources.erase(key); }};
}

}  // namespace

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
        const auto text = ReadFile(path);
        if (!text) throw std::runtime_error(std::string(name) + ".xml cannot be read");
        onLoaded(Open(*text, std::string(name) + ".xml")->document_element());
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
