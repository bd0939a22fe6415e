/*
 * Turns the XML of a map into lists of nodes, links and pictures, and answers questions about the
 * graph they form. The constructor passes each element to Read, which sorts it into one list or
 * drops it. Route and Doorways then work from those lists alone, treating links as two-way.
 */
#include "Layout.h"

#include <deque>
#include <stdexcept>

namespace paint {

pugi::xml_document LoadXml(const std::filesystem::path& file) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_file(file.c_str()); !result)
        throw std::runtime_error(file.string() + ": " + result.description() + " at byte " +
                                 std::to_string(result.offset));
    return document;
}

Layout::Layout(const std::filesystem::path& file) {
    const pugi::xml_document document = LoadXml(file);
    // Read copies its texts into strings, so nothing refers to the document once it goes at the
    // end of the constructor.
    for (pugi::xml_node element : document.document_element().children("Element")) Read(element);
}

void Layout::Read(pugi::xml_node element) {
    constexpr double SPOT_DEPTH_OFFSET = -12;
    const auto parameter = [&](const char* name) {
        // A missing parameter yields an empty attribute, which reads as 0, as "" or as the default
        // given.
        return element.find_child_by_attribute("customParam", "name", name).attribute("value");
    };
    const std::string name = element.attribute("name").value(), asset = element.attribute("fileName").value();
    const Point at{element.attribute("x").as_double(), element.attribute("y").as_double()};
    const Piece piece{asset, at, parameter("depth").as_double(), element.attribute("layer").as_int()};

    // The first match wins, so the order matters: the background also names a picture and would
    // otherwise end up in the scenery.
    if (name == "bg") {
        background = piece;
    } else if (asset == "path_node") {
        nodes[name] = at;
        // The presence of "head" counts, not its value.
        if (parameter("head")) entries.push_back(name);
    } else if (element.attribute("elem1")) {
        links.push_back({element.attribute("elem1").value(), element.attribute("elem2").value(),
                         parameter("type").value() == std::string("climb"), parameter("room").as_int()});
    } else if (asset == "tower_spot") {
        spots.push_back({asset, at, parameter("depth").as_double(at.y + SPOT_DEPTH_OFFSET)});
    } else if (name.starts_with("env_")) {
        if (name == "env_boulder") boulders.push_back(at);
    } else if (asset == "entrancearrow" || asset == "castlebanner") {
        signs.push_back(piece);
    } else if (!asset.empty() && !asset.ends_with("_icon")) {
        scenery.push_back(piece);
    }
}

Point Layout::Node(const std::string& name) const {
    const auto found = nodes.find(name);
    if (found == nodes.end()) throw std::runtime_error("the layout has no node \"" + name + "\"");
    return found->second;
}

std::vector<std::string> Layout::Route(const std::string& from, const std::string& to) const {
    // "mid3..mid9" means that route, even where a short cut leaves it.
    const auto family = [](const std::string& name) {
        return name.substr(0, name.find_first_of("0123456789"));
    };
    // The first search keeps to nodes whose names match up to the first digit, such as "mid"; only
    // if it fails may the way cross other families.
    for (const bool anyFamily : {false, true}) {
        // Searches breadth first from the far end, so `next` holds for each node the one after it
        // on the way to `to`. The empty name after `to` ends the walk below.
        std::map<std::string, std::string> next{{to, ""}};
        for (std::deque<std::string> open{to}; !open.empty(); open.pop_front()) {
            for (const Link& link : links) {
                if (link.from != open.front() && link.to != open.front()) continue;
                const std::string& other = link.from == open.front() ? link.to : link.from;
                const bool allowed = anyFamily || (family(other) == family(to) && family(from) == family(to));
                // A node already reached keeps its first entry, which is on a shortest way, and is
                // not queued again, so loops end.
                if (allowed && next.try_emplace(other, open.front()).second) open.push_back(other);
            }
        }
        if (!next.contains(from)) continue;
        std::vector<std::string> route;
        for (std::string at = from; !at.empty(); at = next[at]) route.push_back(at);
        return route;
    }
    throw std::runtime_error("no way leads from \"" + from + "\" to \"" + to + "\"");
}

std::vector<std::string> Layout::Doorways() const {
    std::vector<std::string> doorways;
    for (const auto& node : nodes) {
        bool inside = false, outside = false;
        // A node is a doorway when it has at least one link of each sort; a hidden link counts as
        // inside.
        for (const Link& link : links)
            if (link.from == node.first || link.to == node.first) (link.IsInside() ? inside : outside) = true;
        if (inside && outside) doorways.push_back(node.first);
    }
    return doorways;
}

}  // namespace paint
