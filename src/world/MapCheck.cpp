#include "world/MapCheck.h"

#include <set>
#include <string>

#include "core/DocumentLimits.h"
#include "core/gDataBank.h"
#include "core/gUtil.h"
#include "platform/Numbers.h"
#include "platform/display/Library.h"

namespace {

using pugi::xml_node;

constexpr std::array EDGE_TYPES = {"walk", "climb", "helper"};
constexpr std::array ENVIRONMENT_NAMES = {"env_boulder", "env_hay", "env_explosives"};

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

// What a layout must hold, counted as its elements are checked.
struct Contents {
    std::set<std::string> Nodes;
    int Backgrounds = 0;
    int HeroStarts = 0;
    int Entries = 0;
    int Goals = 0;
    int TowerSpots = 0;
    int GuardianPosts = 0;
};

class ElementCheck {
public:
    explicit ElementCheck(const xml_node& element) : m_reader(element) {}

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

    void Position() const {
        for (const char* axis : {"x", "y"}) {
            m_reader.RequiredText(axis);
            m_reader.Real(axis, COORDINATE);
        }
    }

    void Class(bool bPicture, bool bClip) const {
        const std::string name = m_reader.RequiredText("fileName");
        const bool bFound = (bPicture && Library::FindPicture(name)) || (bClip && Library::HasClip(name));
        if (!bFound)
            m_reader.Fail("fileName " + Quoted(name) + " names no " + (bClip ? "clip" : "") +
                          (bClip && bPicture ? " or " : "") + (bPicture ? "picture" : ""));
    }

private:
    ElementReader m_reader;
};

void CheckLink(const ElementCheck& link, const Contents& contents) {
    for (const char* end : {"elem1", "elem2"}) {
        const std::string name = link.Reader().RequiredText(end);
        if (!contents.Nodes.contains(name)) {
            link.Reader().Fail(std::string(end) + " names " + Quoted(name) + ", no node written before it");
        }
    }
    const std::string type = link.Param("type");
    if (std::ranges::find(EDGE_TYPES, type) == EDGE_TYPES.end()) {
        link.Reader().Fail("the type " + Quoted(type) + " is none of " + ElementReader::Listed(EDGE_TYPES));
    }
    link.NumberParam("room", ROOM, true);
}

void CheckNode(const ElementCheck& node, Contents& contents) {
    node.Position();
    const std::string name = node.Reader().RequiredText("name");
    if (!contents.Nodes.insert(name).second) node.Reader().Fail("is the second node of that name");
    contents.Entries += node.HasParam("head");
    contents.Goals += node.HasParam("goal");
}

void CheckGuardianPost(const ElementCheck& post) {
    post.Position();
    const std::string units = post.Param("units");
    if (units.empty()) post.Reader().Fail("has no units");
    for (const std::string_view name : Split(units, ',')) {
        if (!gDataBank::GetInstance().GetUnitDesc(std::string(name), 0)) {
            post.Reader().Fail("names the unit " + Quoted(name) + ", which Units.xml lacks");
        }
    }
}

// In the order in which the map tells one kind from another.
void CheckElement(const xml_node& element, Contents& contents) {
    const ElementCheck check(element);
    const ElementReader& reader = check.Reader();
    const std::string name = reader.Text("name");
    const std::string fileName = reader.Text("fileName");
    reader.Integer("layer", MAP_LAYER);
    reader.Real("rotation", ROTATION);
    reader.Real("scaleX", SCALE);
    reader.Real("scaleY", SCALE);
    check.NumberParam("depth", DEPTH, false);

    if (name == "bg") {
        check.Position();
        check.Class(true, true);
        ++contents.Backgrounds;
    } else if (name == "screen") {
        check.Position();
    } else if (fileName == "path_node") {
        CheckNode(check, contents);
    } else if (reader.Text("class") == "tzLinkElement") {
        CheckLink(check, contents);
    } else if (fileName == "tower_spot") {
        check.Position();
        ++contents.TowerSpots;
    } else if (fileName == "hero_start_icon") {
        check.Position();
        ++contents.HeroStarts;
    } else if (fileName == "emitter_icon") {
        check.Position();
        const std::string emitter = check.Param("emitterName");
        if (!gDataBank::GetInstance().GetEmitterDesc(emitter)) {
            reader.Fail("names the emitter " + Quoted(emitter) + ", which Emitters.xml lacks");
        }
    } else if (std::ranges::find(ENVIRONMENT_NAMES, name) != ENVIRONMENT_NAMES.end()) {
        check.Position();
        check.Class(false, true);
    } else if (name == "tower_guardian") {
        CheckGuardianPost(check);
        ++contents.GuardianPosts;
    } else {
        check.Position();
        check.Class(true, true);
    }
}

}  // namespace

void CheckMapDocument(const xml_node& root) {
    const ElementReader layout(root);
    if (std::string_view(root.name()) != "Level") layout.Fail("stands where Level belongs");
    Contents contents;
    for (const xml_node element : root.children("Element")) CheckElement(element, contents);

    const auto require = [&](bool bHeld, const std::string& what) {
        if (!bHeld) layout.Fail("has " + what);
    };
    require(contents.Backgrounds == 1, std::to_string(contents.Backgrounds) + " backgrounds, not one");
    // A field that the player defends needs a place for the hero.
    require(contents.HeroStarts > 0 || contents.TowerSpots == 0, "tower spots but no hero start");
    require(contents.Entries > 0, "no node where enemies enter");
    require(contents.Goals > 0, "no goal node");
    require(contents.GuardianPosts == 0 || contents.TowerSpots > 0, "guardian posts but no tower spot");
}
