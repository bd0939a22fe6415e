#include "platform/Documents.h"

#include <iostream>
#include <map>
#include <stdexcept>

#include "platform/BuildSettings.h"
#include "platform/Clock.h"
#include "platform/Embedded.h"
#include "platform/Files.h"

namespace {

std::map<std::string, std::string, std::less<>> substitutes;

}  // namespace

void Documents::Substitute(std::string name, std::string text) {
    substitutes[std::move(name)] = std::move(text);
}

XmlDocument Documents::Embedded(std::string_view name) {
    if (const auto found = substitutes.find(name); found != substitutes.end())
        return ParseXml(found->second, name);
    const std::string path = "Resources/" + std::string(name) + ".xml";
    return ParseXml(::Embedded::Get(path), path);
}

void Documents::Load(std::string_view name, const Lifetime& owner,
                     std::function<void(pugi::xml_node)> onLoaded) {
    if (!BuildSettings::Get().LOCAL_BUILD) {
        onLoaded(Embedded(name)->document_element());
        return;
    }
    const std::string path = BuildSettings::Get().DocumentFolder + '/' + std::string(name) + ".xml";
    Clock::After(0, owner, [name = std::string(name), path, onLoaded = std::move(onLoaded)] {
        try {
            const auto text = ReadFile(path);
            if (!text) throw std::runtime_error("the file cannot be read");
            onLoaded(ParseXml(*text, path)->document_element());
        } catch (const std::exception& error) {
            std::cerr << "Could not load " << path << ": " << error.what() << '\n';
            if (FailedCb) FailedCb(name);
        }
    });
}
