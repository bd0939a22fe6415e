#include "world/MapCheck.h"

#include <map>
#include <set>
#include <string>

#include "core/DocumentLimits.h"
#include "core/gDataBank.h"
#include "core/gUtil.h"
#include "platform/Numbers.h"
#include "platform/Rect.h"
#include "platform/Vec2.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Library.h"

namespace {

using pugi::xml_node;

constexpr std::array EDGE_TYPES = {"walk", "climb", "helper"};
constexpr std::array ENVIRONMENT_NAMES = {"env_boulder", "env_hay", "env_explosives"};

// What each kind of element may be written with, and the parameters that it may take. Without a layer, a
// picture lies on the background's.
struct Kind {
    Shape Attributes;
    std::string_view Params;
};
constexpr Kind BACKGROUND{{"name fileName x y", "layer", ""}, ""};
constexpr Kind SCREEN{{"name x y", "class", ""}, ""};
constexpr Kind NODE{{"name fileName x y", "", "customParam"}, "head goal"};
constexpr Kind LINK{{"class elem1 elem2", "", "customParam"}, "type room"};
constexpr Kind TOWER_SPOT{{"name fileName x y", "rotation", "customParam"}, "depth"};
constexpr Kind HERO_START{{"name fileName x y", "", ""}, ""};
constexpr Kind EMITTER{{"name fileName x y", "layer", "customParam"}, "emitterName"};
constexpr Kind ENVIRONMENT{{"name fileName x y", "rotation", ""}, ""};
constexpr Kind GUARDIAN_POST{{"name fileName x y", "", "customParam"}, "units"};
constexpr Kind DECORATION{{"name fileName x y", "layer rotation scaleX scaleY", "customParam"}, "depth"};
constexpr Shape PARAM{"name value", "", ""};

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

// What a layout must hold, and where each part of it was written, gathered as its elements are checked.
struct Contents {
    std::map<std::string, Vec2> Nodes;
    std::vector<std::pair<std::string, std::string>> NodePlaces;  // in the order written
    std::multimap<std::string, std::string> Links;                // both ways
    std::set<std::string> Entries, Goals;
    std::vector<std::pair<Vec2, std::string>> TowerSpots;  // with their places
    std::vector<std::pair<Vec2, std::string>> OnTheField;  // the tower spots, which the player must reach
    Rect Background;
    int Backgrounds = 0;
    int HeroStarts = 0;
    int GuardianPosts = 0;
    bool bOpenGround = false;  // a walk link outside, where a guard can stand
};

class ElementCheck {
public:
    ElementCheck(const xml_node& element, const Kind& kind) : m_reader(element) {
        CheckShape(element, kind.Attributes);
        for (const xml_node param : element.children("customParam")) {
            CheckShape(param, PARAM);
            const std::string name = param.attribute("name").value();
            const auto names = Words(kind.Params);
            if (std::ranges::find(names, name) == names.end()) {
                m_reader.Fail("has the parameter " + Quoted(name) + ", which is none of " +
                              ElementReader::Listed(names));
            }
            if (param != gUtil::FindElemWithAttributeValue(element, "customParam", "name", name.c_str()))
                m_reader.Fail("has the parameter " + Quoted(name) + " twice");
        }
    }

    const ElementReader& Reader() const { return m_reader; }

    bool HasParam(const char* name) const {
        return gUtil::FindElemWithAttributeValue(m_reader.Element(), "customParam", "name", name);
    }

    std::string Param(const char* name) const {
        const xml_node param =
            gUtil::FindElemWithAttributeValue(m_reader.Element(), "customParam", "name", name);
        if (!param) m_reader.Fail(std::string("lacks the parameter ") + name);
        return param.attribute("value").value();
    }

    void NumberParam(const char* name, Range range, bool bWhole) const {
        if (HasParam(name))
            NumberIn(m_reader, std::string("the parameter ") + name, Param(name), range, bWhole);
    }

    Vec2 Position() const { return {m_reader.Real("x", COORDINATE), m_reader.Real("y", COORDINATE)}; }

    void Class(bool bPicture, bool bClip) const {
        const std::string name = m_reader.RequiredText("fileName");
        const bool bFound = (bPicture && Library::FindPicture(name)) || (bClip && Library::HasClip(name));
        if (!bFound)
            m_reader.Fail("fileName " + Quoted(name) + " names no " + (bClip ? "clip" : "") +
                          (bClip && bPicture ? " or " : "") + (bPicture ? "picture" : ""));
    }

    // Where it is drawn.
    void Look() const {
        m_reader.Integer("layer", MAP_LAYER);
        m_reader.Real("rotation", ROTATION);
        m_reader.Real("scaleX", SCALE);
        m_reader.Real("scaleY", SCALE);
        NumberParam("depth", DEPTH, false);
    }

private:
    ElementReader m_reader;
};

void CheckLink(const ElementCheck& link, Contents& contents) {
    const ElementReader& reader = link.Reader();
    std::array<std::string, 2> ends;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const char* end = i == 0 ? "elem1" : "elem2";
        ends.at(i) = reader.RequiredText(end);
        if (!contents.Nodes.contains(ends.at(i)))
            reader.Fail(std::string(end) + " names " + Quoted(ends.at(i)) + ", no node written before it");
    }
    if (ends[0] == ends[1]) reader.Fail("leads from a node to itself");
    // Too short to have a direction of its own, or a body that a giant's limb can touch.
    const double length = contents.Nodes.at(ends[0]).Distance(contents.Nodes.at(ends[1]));
    if (length < MIN_LINK_LENGTH) {
        reader.Fail("is " + ToText(length) + " pixels long, less than the " + ToText(MIN_LINK_LENGTH) +
                    " of a link");
    }
    if (std::ssize(contents.Links) == 2 * MAX_LINKS)
        reader.Fail("is more than the " + std::to_string(MAX_LINKS) + " links of a layout");
    contents.Links.insert({{ends[0], ends[1]}, {ends[1], ends[0]}});

    const std::string type = link.Param("type");
    if (std::ranges::find(EDGE_TYPES, type) == EDGE_TYPES.end())
        reader.Fail("the type " + Quoted(type) + " is none of " + ElementReader::Listed(EDGE_TYPES));
    link.NumberParam("room", ROOM, true);
    const bool bInside = link.HasParam("room") && *ParseNumber(link.Param("room")) <= ROOM_INSIDE;
    contents.bOpenGround = contents.bOpenGround || (type == "walk" && !bInside);
}

void CheckNode(const ElementCheck& node, Contents& contents) {
    const std::string name = node.Reader().RequiredText("name");
    if (contents.Nodes.contains(name)) node.Reader().Fail("is the second node of that name");
    if (std::ssize(contents.Nodes) == MAX_PATH_NODES)
        node.Reader().Fail("is more than the " + std::to_string(MAX_PATH_NODES) + " path nodes of a layout");
    contents.Nodes[name] = node.Position();
    contents.NodePlaces.emplace_back(name, PlaceOf(node.Reader().Element()));
    if (node.HasParam("head")) contents.Entries.insert(name);
    if (node.HasParam("goal")) contents.Goals.insert(name);
}

void CheckGuardianPost(const ElementCheck& post) {
    post.Position();
    const std::string units = post.Param("units");
    if (units.empty()) post.Reader().Fail("has no units");
    const auto names = Split(units, ',');
    if (std::ssize(names) > MAX_POST_GUARDS) {
        post.Reader().Fail("has " + std::to_string(names.size()) + " units, more than the " +
                           std::to_string(MAX_POST_GUARDS) + " of a guardian post");
    }
    for (const std::string_view name : names) {
        if (!gDataBank::GetInstance().GetUnitDesc(std::string(name), 0)) {
            post.Reader().Fail("names the unit " + Quoted(name) + ", which Units.xml lacks");
        }
    }
}

void CheckEmitter(const ElementCheck& emitter) {
    emitter.Position();
    emitter.Look();
    const std::string name = emitter.Param("emitterName");
    if (!gDataBank::GetInstance().GetEmitterDesc(name))
        emitter.Reader().Fail("names the emitter " + Quoted(name) + ", which Emitters.xml lacks");
}

void CheckDrawn(const ElementCheck& check, bool bPicture) {
    check.Position();
    check.Look();
    check.Class(bPicture, true);
}

// In the order in which the map tells one kind from another.
void CheckElement(const xml_node& element, Contents& contents) {
    const ElementReader reader(element);
    const std::string name = reader.Text("name");
    const std::string fileName = reader.Text("fileName");

    if (name == "bg") {
        const ElementCheck background(element, BACKGROUND);
        CheckDrawn(background, true);
        ++contents.Backgrounds;
        const Rect bounds = Library::Create<DisplayObject>(fileName)->LocalBounds();
        const Vec2 corner = background.Position() - Vec2{bounds.width / 2, bounds.height / 2};
        contents.Background = {corner.x, corner.y, bounds.width, bounds.height};
    } else if (name == "screen") {
        ElementCheck(element, SCREEN).Position();
    } else if (fileName == "path_node") {
        CheckNode(ElementCheck(element, NODE), contents);
    } else if (reader.Text("class") == "tzLinkElement") {
        CheckLink(ElementCheck(element, LINK), contents);
    } else if (fileName == "tower_spot") {
        const ElementCheck spot(element, TOWER_SPOT);
        spot.Look();
        contents.TowerSpots.emplace_back(spot.Position(), PlaceOf(element));
        contents.OnTheField.emplace_back(spot.Position(), PlaceOf(element));
    } else if (fileName == "hero_start_icon") {
        ElementCheck(element, HERO_START).Position();
        ++contents.HeroStarts;
    } else if (fileName == "emitter_icon") {
        CheckEmitter(ElementCheck(element, EMITTER));
    } else if (std::ranges::find(ENVIRONMENT_NAMES, name) != ENVIRONMENT_NAMES.end()) {
        CheckDrawn(ElementCheck(element, ENVIRONMENT), false);
    } else if (name == "tower_guardian") {
        if (contents.GuardianPosts == MAX_GUARDIAN_POSTS)
            reader.Fail("is more than the " + std::to_string(MAX_GUARDIAN_POSTS) +
                        " guardian posts of a layout");
        CheckGuardianPost(ElementCheck(element, GUARDIAN_POST));
        ++contents.GuardianPosts;
    } else {
        CheckDrawn(ElementCheck(element, DECORATION), true);
    }
}

std::set<std::string> Reach(const std::set<std::string>& starts, const Contents& contents) {
    std::set<std::string> reached = starts;
    for (std::vector open(starts.begin(), starts.end()); !open.empty();) {
        const auto [first, last] = contents.Links.equal_range(open.back());
        open.pop_back();
        for (auto link = first; link != last; ++link) {
            if (reached.insert(link->second).second) open.push_back(link->second);
        }
    }
    return reached;
}

// A tower climbs from the node under its spot, and every node must lie on some way from an entry to a goal.
void CheckGraph(const Contents& contents) {
    // The view stays on the background. A road may begin and end beyond it.
    for (const auto& [position, place] : contents.OnTheField) {
        if (!contents.Background.Contains(position))
            throw DocumentFault(place, "lies off the background, where the player cannot see it");
    }
    std::set<std::pair<double, double>> places;
    for (const auto& [name, position] : contents.Nodes) places.emplace(position.x, position.y);
    for (const auto& [position, place] : contents.TowerSpots) {
        if (!places.contains({position.x, position.y}))
            throw DocumentFault(place, "stands where no path node is");
    }
    const std::set<std::string> joined = Reach(contents.Entries, contents);
    const std::set<std::string> toGoal = Reach(contents.Goals, contents);
    for (const auto& [name, place] : contents.NodePlaces) {
        if (!joined.contains(name))
            throw DocumentFault(place, "is joined by no link to a node where enemies enter");
        if (contents.Entries.contains(name) && !toGoal.contains(name))
            throw DocumentFault(place, "is an entry from which no links lead to a goal");
    }
}

}  // namespace

void CheckMapDocument(const xml_node& root) {
    const ElementReader layout(root);
    if (std::string_view(root.name()) != "Level") layout.Fail("stands where Level belongs");
    CheckShape(root, {"", "", "Element"});
    Contents contents;
    for (const xml_node element : root.children("Element")) CheckElement(element, contents);

    const auto require = [&](bool bHeld, const std::string& what) {
        if (!bHeld) layout.Fail("has " + what);
    };
    require(contents.Backgrounds == 1, std::to_string(contents.Backgrounds) + " backgrounds, not one");
    // A field that the player defends needs a place for the hero.
    require(contents.HeroStarts > 0 || contents.TowerSpots.empty(), "tower spots but no hero start");
    require(!contents.Entries.empty(), "no node where enemies enter");
    require(!contents.Goals.empty(), "no goal node");
    require(contents.GuardianPosts == 0 || !contents.TowerSpots.empty(), "guardian posts but no tower spot");
    require(contents.GuardianPosts == 0 || contents.bOpenGround,
            "guardian posts but no walk link outside for their guards to stand on");
    CheckGraph(contents);
}
