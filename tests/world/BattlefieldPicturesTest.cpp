/*
 * Measures the pictures that each embedded map layout names against the path nodes and links of
 * the same layout. A single pass collects nodes and overlays and judges the indoor links against
 * what it has collected so far, so a layout must list both before the links that need them; a link
 * to a node not yet seen makes the map lookup throw.
 */
#include <algorithm>
#include <filesystem>
#include <map>

#include "BattleTest.h"
#include "platform/Documents.h"
#include "platform/Embedded.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Library.h"

namespace {

using BattlefieldPicturesTest = BattleTest;

// Without such a parameter this is a null node, which pugixml lets callers read on from: it tests
// as false and its attributes give 0.
pugi::xml_node Param(pugi::xml_node element, const char* name) {
    return element.find_child_by_attribute("customParam", "name", name);
}

Vec2 PositionOf(pugi::xml_node element) {
    return {element.attribute("x").as_double(), element.attribute("y").as_double()};
}

// How far a point lies inside the picture of a layout's element; negative outside it.
double DepthInside(pugi::xml_node element, Vec2 point) {
    // An element's position is the middle of its picture. For a picture of 200 by 100 at the
    // origin, the point (90, 10) gives min(100 - 90, 50 - 10) = 10.
    const auto picture = Library::Create(element.attribute("fileName").value());
    const Vec2 out = point - PositionOf(element);
    return std::min(picture->Width() / 2 - std::abs(out.x), picture->Height() / 2 - std::abs(out.y));
}

// A picture that is too wide shows the spawn queues and delays the castle's damage; one that is too small
// leaves nodes out of view, or soldiers in view inside the rock.
TEST_F(BattlefieldPicturesTest, PicturesFitTheirLayouts) {
    constexpr double EDGE = 20;
    for (const std::string_view file : Embedded::List("Resources/Map/")) {
        const std::string map = std::filesystem::path(file).stem();
        SCOPED_TRACE(map);
        const XmlDocument document = Documents::Embedded("Map/" + map);
        const pugi::xml_node level = document->document_element();
        const pugi::xml_node background = level.find_child_by_attribute("name", "bg");

        std::map<std::string, Vec2> nodes;
        std::vector<pugi::xml_node> overlays;
        for (const pugi::xml_node element : level.children("Element")) {
            const std::string asset = element.attribute("fileName").value();
            const std::string name = element.attribute("name").value();
            if (asset == "path_node") {
                nodes[name] = PositionOf(element);
                const double depth = DepthInside(background, nodes[name]);
                EXPECT_GE(depth, 0) << name;
                EXPECT_TRUE(!Param(element, "goal") || depth <= EDGE) << name << " is " << depth << " inside";
            } else if (asset.starts_with(map + "_") && element != background) {
                // ASSERT ends the whole test here, since DepthInside would later need the size of
                // this picture.
                ASSERT_TRUE(Library::FindPicture(asset)) << asset;
                overlays.push_back(element);
            } else if (Param(element, "room").attribute("value").as_int() == ROOM_INSIDE) {
                const Vec2 middle = (nodes.at(element.attribute("elem1").value()) +
                                     nodes.at(element.attribute("elem2").value())) *
                                    0.5;
                EXPECT_TRUE(std::ranges::any_of(
                    overlays,
                    [&](pugi::xml_node overlay) {
                        // The overlay must cover the middle of the link, and its depth must exceed
                        // the y of that point to be drawn in front of whoever walks there.
                        return DepthInside(overlay, middle) > 0 &&
                               Param(overlay, "depth").attribute("value").as_double() > middle.y;
                    }))
                    << "Nothing hides the link from " << element.attribute("elem1").value();
            }
        }
    }
}

}  // namespace
