/*
 * Walks a layout's Element children in the order written, checks each one alone and against what
 * came before it, and gathers what the later checks need in one Contents. CheckElement does this
 * for one element: CheckRowsOf reads its attributes and parameters, then a switch on its kind
 * looks up names and adds to Contents. Once all are gathered, CheckMapDocument tests the counts,
 * and CheckGraph tests the roads and the places of the tower spots. The first fault ends the check
 * with an exception, so each step can rely on the ones before it.
 */
#include "world/MapCheck.h"

#include <map>
#include <set>
#include <string>

#include "core/DocumentLimits.h"
#include "core/gDataBank.h"
#include "platform/Numbers.h"
#include "platform/ParamRows.h"
#include "platform/Rect.h"
#include "platform/Vec2.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Library.h"
#include "world/LayoutRows.h"

namespace {

using pugi::xml_node;

using namespace LayoutRows;
using enum LayoutRows::ElementKind;

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

// What a layout must hold, and where each part of it was written, gathered as its elements are checked.
struct Contents {
    // Names are unique here, since CheckNode refuses a second node of the same name. Entries and
    // Goals hold names from this map, and one node may be in both.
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

// The names of its attributes and of its parameters, then their values.
Element CheckRowsOf(const xml_node& node) {
    // The tables are walked twice. The first walk only collects the names that this kind of
    // element may have, so that the shape is settled before the second walk checks the values and
    // fills the element.
    Element element;
    element.Kind = KindOf(node);
    ParamNames params;
    ParamFields(element, params);
    RowNames attributes;
    AttributeFields(element, attributes);
    CheckShape(node, attributes.ShapeOf(params.Names.empty() ? "" : "customParam"));
    params.CheckWritten(node);
    RowCheck check(node);
    AttributeFields(element, check);
    ParamCheck paramCheck(node);
    ParamFields(element, paramCheck);
    return element;
}

// That the picture or clip that it shows is there.
void CheckShown(const ElementReader& reader, const Element& element, bool bPicture) {
    const std::string& name = element.FileName;
    // A picture counts only where bPicture is set. An environment needs a clip, even if a picture
    // has that name.
    if (!(bPicture && Library::FindPicture(name)) && !Library::HasClip(name))
        reader.Fail("fileName " + Quoted(name) + " names no clip" + (bPicture ? " or picture" : ""));
}

// Both ends must already be in Contents, so a layout writes its nodes before the links that join
// them. The look-up of the two positions below relies on this test.
void CheckLink(const ElementReader& reader, const Element& link, Contents& contents) {
    const std::array ends = {link.From, link.To};
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (!contents.Nodes.contains(ends.at(i))) {
            reader.Fail(std::string(i == 0 ? "elem1" : "elem2") + " names " + Quoted(ends.at(i)) +
                        ", no node written before it");
        }
    }
    if (ends[0] == ends[1]) reader.Fail("leads from a node to itself");
    // Too short to have a direction of its own, or a body that a giant's limb can touch.
    const double length = contents.Nodes.at(ends[0]).Distance(contents.Nodes.at(ends[1]));
    if (length < MIN_LINK_LENGTH) {
        reader.Fail("is " + ToText(length) + " pixels long, less than the " + ToText(MIN_LINK_LENGTH) +
                    " of a link");
    }
    // Each link is stored twice, once from either end, so one link makes two entries and MAX_LINKS
    // links make twice that. The test comes before the insertion, so the last permitted link still
    // passes. A second link between the same nodes counts again.
    if (std::ssize(contents.Links) == 2 * MAX_LINKS)
        reader.Fail("is more than the " + std::to_string(MAX_LINKS) + " links of a layout");
    contents.Links.insert({{ends[0], ends[1]}, {ends[1], ends[0]}});
    const bool bInside = link.Room <= ROOM_INSIDE;  // a link without a room lies on open ground
    // One such link anywhere in the layout is enough, and later links never clear the flag.
    contents.bOpenGround = contents.bOpenGround || (link.Type == EDGE_WALK && !bInside);
}

void CheckNode(const ElementReader& reader, const Element& node, Contents& contents) {
    if (contents.Nodes.contains(node.Name)) reader.Fail("is the second node of that name");
    if (std::ssize(contents.Nodes) == MAX_PATH_NODES)
        reader.Fail("is more than the " + std::to_string(MAX_PATH_NODES) + " path nodes of a layout");
    contents.Nodes[node.Name] = node.Position;
    // Nodes is sorted by name, so this list keeps the written order, and CheckGraph can report the
    // first faulty node of the document.
    contents.NodePlaces.emplace_back(node.Name, PlaceOf(reader.Element()));
    if (node.bHead) contents.Entries.insert(node.Name);
    if (node.bGoal) contents.Goals.insert(node.Name);
}

void CheckGuardianPost(const ElementReader& reader, const Element& post) {
    if (post.Units.empty()) reader.Fail("has no units");
    // A name written twice counts as two units towards the limit.
    const auto names = Split(post.Units, ',');
    if (std::ssize(names) > MAX_POST_GUARDS) {
        reader.Fail("has " + std::to_string(names.size()) + " units, more than the " +
                    std::to_string(MAX_POST_GUARDS) + " of a guardian post");
    }
    for (const std::string_view name : names) {
        if (!gDataBank::GetInstance().GetUnitDesc(std::string(name), 0))
            reader.Fail("names the unit " + Quoted(name) + ", which Units.xml lacks");
    }
}

void CheckElement(const xml_node& node, Contents& contents) {
    const ElementReader reader(node);
    // Asked before the attributes are read, so a post too many is reported as such, whatever else
    // is wrong with it. The count rises only after a post has passed.
    if (KindOf(node) == GUARDIAN_POST && contents.GuardianPosts == MAX_GUARDIAN_POSTS) {
        reader.Fail("is more than the " + std::to_string(MAX_GUARDIAN_POSTS) + " guardian posts of a layout");
    }
    const Element element = CheckRowsOf(node);
    switch (element.Kind) {
    case BACKGROUND: {
        CheckShown(reader, element, true);
        ++contents.Backgrounds;
        // The object is created just to be measured, which is why CheckShown must first find the
        // name. Position is taken as the centre: a picture of 800 by 600 at (400, 300) covers x
        // from 0 to 800 and y from 0 to 600.
        const Rect bounds = Library::Create<DisplayObject>(element.FileName)->LocalBounds();
        const Vec2 corner = element.Position - Vec2{bounds.width / 2, bounds.height / 2};
        contents.Background = {corner.x, corner.y, bounds.width, bounds.height};
        break;
    }
    case PATH_NODE: CheckNode(reader, element, contents); break;
    case LINK: CheckLink(reader, element, contents); break;
    case TOWER_SPOT:
        contents.TowerSpots.emplace_back(element.Position, PlaceOf(node));
        contents.OnTheField.emplace_back(element.Position, PlaceOf(node));
        break;
    case HERO_START: ++contents.HeroStarts; break;
    case EMITTER:
        if (!gDataBank::GetInstance().GetEmitterDesc(element.EmitterName))
            reader.Fail("names the emitter " + Quoted(element.EmitterName) + ", which Emitters.xml lacks");
        break;
    case ENVIRONMENT: CheckShown(reader, element, false); break;
    case GUARDIAN_POST:
        CheckGuardianPost(reader, element);
        ++contents.GuardianPosts;
        break;
    case DECORATION: CheckShown(reader, element, true); break;
    // CheckRowsOf has already checked its attributes, and nothing else depends on it.
    case SCREEN: break;
    }
}

// Gives the starts and every node joined to them, whichever way the links were written. With links
// a-b and b-c, a start at a yields a, b and c. A node is opened only when its insertion is new, so
// loops in the roads end.
std::set<std::string> Reach(const std::set<std::string>& starts, const Contents& contents) {
    std::set<std::string> reached = starts;
    for (std::vector open(starts.begin(), starts.end()); !open.empty();) {
        const auto [first, last] = contents.Links.equal_range(open.back());
        // Removed after its links are found, because the key is read from it, and before the loop
        // adds others behind it.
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
    // Positions are compared exactly: a spot at (100, 200) is not on a node at (100, 200.5).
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
        // Asking this of the entries alone is enough. Links count both ways, so a node joined to
        // an entry reaches whatever goal that entry reaches.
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

    // The text is built even when the condition holds, so it must be valid in both cases.
    const auto require = [&](bool bHeld, const std::string& what) {
        if (!bHeld) layout.Fail("has " + what);
    };
    // These counts come before CheckGraph, which needs the one background to compare with, and
    // which would blame the first node if there were no entry at all.
    require(contents.Backgrounds == 1, std::to_string(contents.Backgrounds) + " backgrounds, not one");
    // A field that the player defends needs a place for the hero.
    require(contents.HeroStarts > 0 || contents.TowerSpots.empty(), "tower spots but no hero start");
    // Asked of every layout, even one without tower spots, which may do without a hero start.
    require(!contents.Entries.empty(), "no node where enemies enter");
    require(!contents.Goals.empty(), "no goal node");
    require(contents.GuardianPosts == 0 || !contents.TowerSpots.empty(), "guardian posts but no tower spot");
    require(contents.GuardianPosts == 0 || contents.bOpenGround,
            "guardian posts but no walk link outside for their guards to stand on");
    CheckGraph(contents);
}
