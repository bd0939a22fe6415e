/*
 * Checks a level in three passes, each against more than the last: CheckDocument looks at the XML
 * alone, CheckAgainstTables at the parsed level and the unit table, and CheckAgainstMap at the
 * level and its map. The last pass uses unit descriptions without a null check, so it relies on
 * CheckAgainstTables having accepted the level. Once the level is parsed, faults go through
 * FailAt, which throws with the place of the group, so the first one found ends the pass.
 */
#include "world/LevelCheck.h"

#include <set>
#include <string>
#include <unordered_map>

#include "core/DocumentLimits.h"
#include "core/gDataBank.h"
#include "engine/vrMovie.h"
#include "giants/GiantClip.h"
#include "platform/Documents.h"
#include "platform/Numbers.h"
#include "platform/display/Library.h"
#include "units/gUnitDesc.h"
#include "world/LevelRows.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"
#include "world/gPathEdge.h"
#include "world/gPathNode.h"

namespace {

using pugi::xml_node;

using namespace LevelRows;

// Gives back just the names, because CheckGroup only has to know whether a group's path exists.
std::set<std::string> CheckPaths(const xml_node& root) {
    std::set<std::string> names;
    for (const xml_node element : root.children("Path")) {
        if (!names.insert(CheckRows<Path>(element, PATH_TABLE).Name).second)
            ElementReader(element).Fail("is the second path of that name");
    }
    return names;
}

// What one group brings: its units, riders included, and how far behind its entry its line may reach, at the
// most that chance gives.
struct GroupSize {
    int Units;
    double Line;
};

// The path is looked up in the names that CheckPaths gathered, so that has to run first.
GroupSize CheckGroup(const xml_node& element, const std::set<std::string>& paths) {
    const auto group = CheckRows<gWaveGroup>(element, GROUP_TABLE, "CustomParam");
    if (!paths.contains(group.PathName)) {
        ElementReader(element).Fail("names the path " + Quoted(group.PathName) + ", which the level lacks");
    }
    int riders = 0;
    for (const xml_node custom : element.children("CustomParam")) {
        const auto param = CheckRows<gWaveGroup::CustomParam>(custom, PARAM_TABLE);
        // Only the last would count.
        if (riders > 0) ElementReader(custom).Fail("is the second Riders of its group");
        riders = gRiders::Read(param.Value)->UnitCount;
    }
    // Each unit of the group carries its own riders: 3 mounts with 2 riders each make 3 + 3 * 2 =
    // 9 units. The line takes the random part of each distance at its full size: offset 50 and 3
    // units at 20 + 10 give 140.
    return {group.UnitCount + group.UnitCount * riders,
            group.StartingOffset + group.UnitCount * (group.MinUnitDistance + group.RandomUnitDistance)};
}

// For checks on the parsed level, where the XML element is no longer at hand and the group's Place
// has to say where the fault lies.
[[noreturn]] void FailAt(const gWaveGroup& group, const std::string& fault) {
    throw DocumentFault(group.Place, fault);
}

// A seat is a link of the limb from the one node to the other, as the giant's clip draws them.
bool HasSeat(const gUnitDesc& giant, const std::string& limb, std::string_view from, std::string_view to) {
    // The clip has to be created to learn its nodes; a sprite that is not a GiantClip has no
    // seats.
    const auto clip = Library::Create<vrMovie>(giant.Sprite);
    const auto* body = dynamic_cast<const GiantClip*>(clip.get());
    if (!body || !body->LimbNodes.contains(limb)) return false;
    return std::ranges::any_of(body->LimbNodes.at(limb), [&](const GiantClip::NodePair& link) {
        // The clip's node names come without their limb, so the link 1 to 2 of the limb "arm"
        // matches "arm_1" and "arm_2". The order counts: the same two names the other way round do
        // not match.
        return limb + '_' + link.From == from && limb + '_' + link.To == to;
    });
}

// Enemies enter at the first node, and are through at the last.
void CheckEnds(const gWaveGroup& group, const std::vector<const gPathNode*>& nodes, const gMap& map,
               const std::string& path) {
    // The path must not be empty here; CheckAgainstMap has already refused those with fewer than
    // two nodes.
    const gPathNode& entry = *nodes.front();
    if (std::ranges::find(map.GetEntryNodes(), &entry) == map.GetEntryNodes().end())
        FailAt(group, path + " starts at " + Quoted(entry.Name) + ", which is no entry");
    // Spawning lines the units up along the entry's first edge, so an entry without edges could
    // not hold a queue.
    if (entry.Edges.empty())
        FailAt(group, path + " starts at " + Quoted(entry.Name) + ", from which no link leads on");
    bool bGoal = false;
    for (int i = 0; i < map.GetNumGoalNodes(); ++i) bGoal = bGoal || map.GetGoalNode(i) == nodes.back();
    if (!bGoal) FailAt(group, path + " ends at " + Quoted(nodes.back()->Name) + ", which is no goal");
}

// Numbers the groups of nodes that links join, in either direction; walking links alone for a giant.
class Regions {
public:
    explicit Regions(bool bWalkOnly) : m_bWalkOnly(bWalkOnly) {}

    bool IsWalkOnly() const { return m_bWalkOnly; }

    // The first question about a node floods outwards from it and numbers what it reaches; later
    // ones are a lookup. With A and B linked and C apart, A and B get 0 and C gets 1. If the link
    // from A to B is a climb, a walking search gives them different numbers.
    int Of(const gPathNode& node) {
        if (const auto found = m_regions.find(&node); found != m_regions.end()) return found->second;
        const int region = m_next++;
        m_regions.emplace(&node, region);
        for (std::vector<const gPathNode*> open{&node}; !open.empty();) {
            const gPathNode* at = open.back();
            open.pop_back();
            for (const gPathEdge* edge : at->Edges) {
                if (m_bWalkOnly && edge->Type != EDGE_WALK) continue;
                // The emplace succeeds only for a node without a number, so a node is opened once
                // and a loop of links cannot keep the search going.
                if (m_regions.emplace(edge->GetOtherNode(at), region).second)
                    open.push_back(edge->GetOtherNode(at));
            }
        }
        return region;
    }

private:
    bool m_bWalkOnly;
    int m_next = 0;
    std::unordered_map<const gPathNode*, int> m_regions;
};

void CheckWay(const gWaveGroup& group, const std::vector<const gPathNode*>& nodes, Regions& regions,
              const std::string& path) {
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        // Two nodes have a way between them exactly when their regions are equal. Going pair by
        // pair lets the message name the stretch where the path breaks.
        if (regions.Of(*nodes[i - 1]) != regions.Of(*nodes[i])) {
            FailAt(group, path + " has no way from " + Quoted(nodes[i - 1]->Name) + " to " +
                              Quoted(nodes[i]->Name) +
                              (regions.IsWalkOnly() ? " that a giant can walk" : ""));
        }
    }
}

// The giants of each wave, and of the level, riders counted in.
class GiantTally {
public:
    void BeginWave() { m_wave = 0; }

    // Called up to twice for one group, for the mounts and then for the riders. Exactly the
    // maximum is still allowed.
    void Add(const gWaveGroup& group, int giants) {
        m_wave += giants;
        m_level += giants;
        if (m_wave > MAX_WAVE_GIANTS) {
            FailAt(group, "brings its wave to " + std::to_string(m_wave) + " giants, more than the " +
                              std::to_string(MAX_WAVE_GIANTS) + " that a wave can hold");
        }
        if (m_level > MAX_LEVEL_GIANTS) {
            FailAt(group, "brings the level to " + std::to_string(m_level) + " giants, more than the " +
                              std::to_string(MAX_LEVEL_GIANTS) + " that a level can hold");
        }
    }

private:
    int m_wave = 0;
    int m_level = 0;
};

}  // namespace

namespace LevelCheck {

void CheckDocument(const xml_node& root) {
    const ElementReader level(root);
    if (std::string_view(root.name()) != "Level") level.Fail("stands where Level belongs");
    gLevelDesc checked;
    CheckRows(root, checked, LEVEL_TABLE, "Path WaveDesc");
    // Gathered before the waves, whose groups refer to paths by name.
    const std::set<std::string> paths = CheckPaths(root);

    int waves = 0;
    int levelUnits = 0;
    for (const xml_node element : root.children("WaveDesc")) {
        // Has to be read before waves is raised below, while it still counts only the earlier
        // waves.
        const bool bFirst = waves == 0;
        const auto table = [bFirst](gWaveDesc& wave, auto& visit) { WaveFields(wave, visit, bFirst); };
        CheckRows<gWaveDesc>(element, table, "WaveGroup");
        const ElementReader wave(element);
        // Counting along the way puts the fault on the first wave beyond the limit.
        if (++waves > MAX_WAVES)
            wave.Fail("is more than the " + std::to_string(MAX_WAVES) + " waves of a level");
        int units = 0;
        double line = 0;
        for (const xml_node group : element.children("WaveGroup")) {
            const GroupSize size = CheckGroup(group, paths);
            units += size.Units;
            // Lines are added up as if the groups shared one entry, since groups that do stand
            // behind one another. With several entries the sum is more than the longest queue
            // needs.
            line += size.Line;
        }
        if (line > MAX_WAVE_LINE) {
            wave.Fail("lines its units up " + ToText(line) + " pixels behind their entries, more than the " +
                      ToText(MAX_WAVE_LINE) + " that a wave may");
        }
        // The battle ends as the last enemy falls: a last wave with nobody in it would never end.
        if (!element.child("WaveGroup")) wave.Fail("has no WaveGroup");
        if (units > MAX_WAVE_UNITS) {
            wave.Fail("brings " + std::to_string(units) + " units, more than the " +
                      std::to_string(MAX_WAVE_UNITS) + " that a wave can hold");
        }
        levelUnits += units;
    }
    if (waves == 0) level.Fail("has no WaveDesc");
    // Tested after the loop, as the total belongs to the level and not to one wave.
    if (levelUnits > MAX_LEVEL_UNITS) {
        level.Fail("brings " + std::to_string(levelUnits) + " units, more than the " +
                   std::to_string(MAX_LEVEL_UNITS) + " that a level can hold");
    }
}

void CheckAgainstTables(const gLevelDesc& level) {
    const gDataBank& bank = gDataBank::GetInstance();
    // Looks a unit up and fails on behalf of the group that names it, so the result can be used
    // without a null check.
    const auto require = [&](const gWaveGroup& group, std::string_view name) {
        const auto desc = bank.GetUnitDesc(std::string(name), 0);
        if (!desc) FailAt(group, "names the unit " + Quoted(name) + ", which Units.xml lacks");
        return desc;
    };
    GiantTally giants;
    for (const gWaveDesc& wave : level.WaveDescs) {
        giants.BeginWave();
        for (const gWaveGroup& group : wave.WaveGroups) {
            const auto desc = require(group, group.UnitType);
            // Adding 0 for other units changes neither tally.
            giants.Add(group, desc->IsGiant() ? group.UnitCount : 0);
            const std::string* text = group.RidersText();
            if (!text) continue;
            // Riders need a limb to sit on, and MountRiders finds one only on a giant.
            if (!desc->IsGiant()) FailAt(group, "seats riders on " + group.UnitType + ", no giant");
            const std::optional<gRiders> riders = gRiders::Read(*text);
            if (!riders) FailAt(group, "names riders without their seat and units");
            if (!HasSeat(*desc, riders->LimbName, riders->NodeName1, riders->NodeName2)) {
                FailAt(group, "seats riders from " + Quoted(riders->NodeName1) + " to " +
                                  Quoted(riders->NodeName2) + " of the limb " + Quoted(riders->LimbName) +
                                  ", which " + desc->Name + " lacks");
            }
            bool bGiantRiders = false;
            // The lookup stands before the ||, so it runs for each name even after a giant has
            // turned up. The other way round, an unknown name behind a giant would slip through.
            for (const std::string& rider : riders->UnitNames)
                bGiantRiders = require(group, rider)->IsGiant() || bGiantRiders;
            // One giant among the names makes the whole party count as giants, which is the most
            // there can be: 2 mounts with 3 riders each add 6.
            if (bGiantRiders) giants.Add(group, group.UnitCount * riders->UnitCount);
        }
    }
}

void CheckAgainstMap(const gLevelDesc& level, const gMap& map) {
    const std::string layout = "Map/" + level.MapName + ".xml";
    // By name, the first of each as the map finds them.
    std::unordered_map<std::string_view, const gPathNode*> nodesByName;
    // The keys are views of the nodes' own names, so the table must not outlive the map. With a
    // duplicate name, emplace keeps the node already there.
    map.EnumerateNodes([&](gPathNode& node) {
        nodesByName.emplace(node.Name, &node);
        return true;
    });
    // Shared by the groups of the whole level, so a region is searched once and not again for each
    // path.
    Regions anyWay(false), walking(true);
    for (const gWaveDesc& wave : level.WaveDescs) {
        for (const gWaveGroup& group : wave.WaveGroups) {
            const std::string path = "its path " + Quoted(group.PathName);
            // This also lets CheckEnds take the first and the last node without asking.
            if (group.WaypointNames.size() < 2) FailAt(group, path + " has fewer than two nodes");
            std::vector<const gPathNode*> nodes;
            for (const std::string& name : group.WaypointNames) {
                const auto found = nodesByName.find(name);
                if (found != nodesByName.end()) {
                    nodes.push_back(found->second);
                    continue;
                }
                // A node can be in the layout and still be missing from the table; HoldsNode tells
                // which of the two messages applies.
                FailAt(group, path + " names the node " + Quoted(name) + ", which " +
                                  (map.HoldsNode(name) ? "no link of " + layout + " leads to from an entry"
                                                       : layout + " lacks"));
            }
            CheckEnds(group, nodes, map, path + " in " + layout);
            // A giant has to get by on walking links alone, so the same path can be good for other
            // units and fail here.
            const bool bGiant = gDataBank::GetInstance().GetUnitDesc(group.UnitType, 0)->IsGiant();
            CheckWay(group, nodes, bGiant ? walking : anyWay, path + " in " + layout);
        }
    }
}

}  // namespace LevelCheck
