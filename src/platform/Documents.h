#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Lifetime.h"
#include "platform/Xml.h"

// The game's tables, levels and maps, named by their place under Resources/ without the ending:
// "Units", "Level/level1", "Map/map1".
class Documents {
public:
    // No document of the game comes near this; it keeps a file that is not one from filling the memory.
    static constexpr std::size_t MAX_BYTES = std::size_t{64} << 20;

    // With ".xml", the longest name that a file may have.
    static constexpr std::size_t MAX_NAME = 251;

    // A name that can only mean a file of the document folder: letters, digits, '_' and '-', and no longer
    // than MAX_NAME.
    static bool IsPlainName(std::string_view name);

    // The embedded document. Throws an error that names one that is missing or malformed.
    static XmlDocument Embedded(std::string_view name);

    // From now on this text stands for the embedded document of that name. For tests.
    static void Substitute(std::string name, std::string text);

    // Hands the document's root element to `onLoaded` before this returns: the embedded one or, in a local
    // build, the file. A file that is missing, malformed or that `onLoaded` throws on is reported on the
    // error stream at once and to FailedCb on the next frame, if the owner lives, with its name and what is
    // wrong. The name is plain names between '/'. A file that cannot be read is told as named at `namedAt`,
    // if given: "Level/level1.xml, line 2, Level: MapName names Map/nomap.xml, which is missing".
    static void Load(std::string_view name, const Lifetime& owner,
                     std::function<void(pugi::xml_node root)> onLoaded, const std::string& namedAt = {});

    // "Map/map1.xml, line 12" for a node of a document that this class opened and that is still open; less,
    // or nothing, for others.
    static std::string Where(const pugi::xml_node& node);

    static inline std::function<void(const std::string& name, const std::string& fault)> FailedCb;
};
