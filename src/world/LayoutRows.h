#pragma once

#include <optional>
#include <string>

#include "core/DocumentLimits.h"
#include "platform/ParamRows.h"
#include "platform/TableRows.h"
#include "world/gPathEdge.h"

// The tables of a layout in Map/: what kind each element is, and every attribute and parameter that each
// kind may write, with its range, in the order in which they are checked. The map's reader and its check both
// walk them.
namespace LayoutRows {

using namespace Rule;

// What an element is, told by its name, its file name or its class, in this order.
enum class ElementKind {
    BACKGROUND,
    SCREEN,  // where the view opens
    PATH_NODE,
    LINK,
    TOWER_SPOT,
    HERO_START,
    EMITTER,
    ENVIRONMENT,  // an object that the player can set off
    GUARDIAN_POST,
    DECORATION,  // anything else: a picture or a clip
};

inline constexpr Named<EnvObjectKind> ENVIRONMENTS[] = {
    {"env_boulder", ENVOBJ_BOULDER}, {"env_hay", ENVOBJ_HAY}, {"env_explosives", ENVOBJ_EXPLOSIVES}};
inline constexpr Named<EdgeType> EDGE_TYPES[] = {
    {"walk", EDGE_WALK}, {"climb", EDGE_CLIMB}, {"helper", EDGE_HELPER}};

inline ElementKind KindOf(const pugi::xml_node& element) {
    const std::string_view name = element.attribute("name").value();
    const std::string_view fileName = element.attribute("fileName").value();
    if (name == "bg") return ElementKind::BACKGROUND;
    if (name == "screen") return ElementKind::SCREEN;
    if (fileName == "path_node") return ElementKind::PATH_NODE;
    if (std::string_view(element.attribute("class").value()) == "tzLinkElement") return ElementKind::LINK;
    if (fileName == "tower_spot") return ElementKind::TOWER_SPOT;
    if (fileName == "hero_start_icon") return ElementKind::HERO_START;
    if (fileName == "emitter_icon") return ElementKind::EMITTER;
    if (std::ranges::find(ENVIRONMENTS, name, &Named<EnvObjectKind>::Name) != std::end(ENVIRONMENTS))
        return ElementKind::ENVIRONMENT;
    if (name == "tower_guardian") return ElementKind::GUARDIAN_POST;
    return ElementKind::DECORATION;
}

// One element as the map reads it.
struct Element {
    ElementKind Kind = ElementKind::DECORATION;
    std::string Name;
    std::string FileName;  // the picture or clip shown, or for most kinds the kind itself
    std::string Class;
    std::string From, To;  // the nodes that a link joins
    Vec2 Position;
    int Layer = 0;  // without one, a picture lies on the background's
    double Rotation = 0;
    double ScaleX = 1;
    double ScaleY = 1;

    // Its parameters.
    bool bHead = false;  // a node where enemies enter
    bool bGoal = false;
    EdgeType Type = EDGE_UNKNOWN;
    int Room = 0;
    std::optional<double> Depth;
    std::string EmitterName;
    std::string Units;  // a guardian post's, between commas

    bool IsOneOf(std::initializer_list<ElementKind> kinds) const {
        return std::ranges::find(kinds, Kind) != kinds.end();
    }
};

// The attributes of an element of its kind.
template <class Visit>
void AttributeFields(Element& element, Visit& visit) {
    using enum ElementKind;
    if (element.Kind == LINK) {
        visit.Text({"class", WRITTEN}, element.Class);
        visit.Text({"elem1", FILLED}, element.From);
        visit.Text({"elem2", FILLED}, element.To);
        return;
    }
    visit.Text({"name", element.Kind == PATH_NODE ? FILLED : WRITTEN}, element.Name);
    if (element.Kind != SCREEN)
        visit.Text({"fileName", element.IsOneOf({BACKGROUND, ENVIRONMENT, DECORATION}) ? FILLED : WRITTEN},
                   element.FileName);
    visit.Real({"x", WRITTEN}, element.Position.x, COORDINATE);
    visit.Real({"y", WRITTEN}, element.Position.y, COORDINATE);
    if (element.Kind == SCREEN) visit.Text("class", element.Class);
    if (element.IsOneOf({BACKGROUND, EMITTER, DECORATION})) visit.Integer("layer", element.Layer, MAP_LAYER);
    if (element.IsOneOf({TOWER_SPOT, ENVIRONMENT, DECORATION}))
        visit.Real("rotation", element.Rotation, ROTATION);
    if (element.Kind == DECORATION) {
        visit.Real("scaleX", element.ScaleX, SCALE, 1);
        visit.Real("scaleY", element.ScaleY, SCALE, 1);
    }
}

// The parameters of an element of its kind: its children <customParam name="..." value="..."/>.
template <class Visit>
void ParamFields(Element& element, Visit& visit) {
    using enum ElementKind;
    if (element.Kind == PATH_NODE) {
        visit.Flag("head", element.bHead);
        visit.Flag("goal", element.bGoal);
    } else if (element.Kind == LINK) {
        visit.Choice({"type", WRITTEN}, element.Type, EDGE_TYPES);
        visit.Integer("room", element.Room, ROOM);
    } else if (element.IsOneOf({TOWER_SPOT, DECORATION})) {
        visit.Real("depth", element.Depth, DEPTH);
    } else if (element.Kind == EMITTER) {
        visit.Text({"emitterName", WRITTEN}, element.EmitterName);
    } else if (element.Kind == GUARDIAN_POST) {
        visit.Text({"units", WRITTEN}, element.Units);
    }
}

inline const auto ATTRIBUTE_TABLE = [](Element& element, auto& visit) { AttributeFields(element, visit); };

// An element of a layout that has been checked.
inline Element Read(const pugi::xml_node& node) {
    Element element;
    element.Kind = KindOf(node);
    ReadRows(node, element, ATTRIBUTE_TABLE);
    ParamRead read{node, "Map element"};
    ParamFields(element, read);
    return element;
}

}  // namespace LayoutRows
