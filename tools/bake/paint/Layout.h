#pragma once

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "Geometry.h"

namespace paint {

// Reads an XML file, or throws with its name and the fault.
pugi::xml_document LoadXml(const std::filesystem::path& file);

// What the painter needs of a map layout: the graph to lay ground under, and the pictures that it asks for.
class Layout {
public:
    struct Link {
        std::string from;
        std::string to;
        bool climb = false;
        int room = 0;

        bool IsInside() const { return room <= ROOM_INSIDE; }
        bool IsHidden() const { return room < ROOM_INSIDE; }
        bool NeedsGround() const { return !IsInside() && room != ROOM_WATER; }
    };

    // A background, a tower spot or a decoration.
    struct Piece {
        std::string picture;
        Point centre;
        double depth = 0;
        int layer = 0;
    };

    Layout() = default;
    explicit Layout(const std::filesystem::path& file);

    Point Node(const std::string& name) const;
    // The nodes of the way with the fewest links between two nodes, both included.
    std::vector<std::string> Route(const std::string& from, const std::string& to) const;
    // The nodes at which open ground meets an interior.
    std::vector<std::string> Doorways() const;

    Piece background;
    std::map<std::string, Point> nodes;
    std::vector<std::string> entries;
    std::vector<Link> links;
    std::vector<Piece> spots;
    std::vector<Piece> signs;    // entrance arrows and castle banners
    std::vector<Piece> scenery;  // the map's own pictures
    std::vector<Point> boulders;

private:
    static constexpr int ROOM_INSIDE = -1000;
    static constexpr int ROOM_WATER = -500;

    void Read(pugi::xml_node element);
};

}  // namespace paint
