#include "world/LevelCheck.h"

#include <set>
#include <string>

#include "core/DocumentLimits.h"
#include "core/gDataBank.h"
#include "platform/Numbers.h"
#include "units/gUnitDesc.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"
#include "world/gPathNode.h"

namespace {

using pugi::xml_node;

constexpr std::array SPELLS = {SPELL_WIND, SPELL_METEOR, SPELL_BERSERK, SPELL_LIGHTNING};
constexpr std::array WAVE_TYPES = {WAVE_MOB_NAME, WAVE_RUSH_NAME};
constexpr std::size_t RIDER_NAMES = 6;  // limb, node, node, count, first x, x step, then the names

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

void CheckSpells(const ElementReader& level) {
    const std::vector<std::string> spells = level.List("Spells");
    std::set<std::string> seen;
    for (const std::string& spell : spells) {
        if (std::ranges::find(SPELLS, spell) == SPELLS.end()) {
            level.Fail("Spells name " + Quoted(spell) + ", which is none of " +
                       ElementReader::Listed(SPELLS));
        }
        if (!seen.insert(spell).second) level.Fail("Spells name " + Quoted(spell) + " twice");
    }
}

void CheckTowers(const ElementReader& level) {
    const std::vector<std::string> towers = level.List("Towers");
    if (towers.size() % 2 != 0) level.Fail("Towers is not a list of tower types, each with its cap");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < towers.size(); i += 2) {
        if (std::ranges::find(TOWER_TYPES, towers[i]) == TOWER_TYPES.end()) {
            level.Fail("Towers name " + Quoted(towers[i]) + ", which is none of " +
                       ElementReader::Listed(TOWER_TYPES));
        }
        if (!seen.insert(towers[i]).second) level.Fail("Towers name " + Quoted(towers[i]) + " twice");
        NumberIn(level, "the cap of " + towers[i], towers[i + 1], TOWER_CAP, true);
    }
}

std::set<std::string> CheckPaths(const xml_node& root) {
    std::set<std::string> names;
    for (const xml_node element : root.children("Path")) {
        const ElementReader path(element);
        const std::string name = path.RequiredText("name");
        if (!names.insert(name).second) path.Fail("is the second path of that name");
        for (const std::string& node : path.List("nodes")) {
            if (node.empty()) path.Fail("nodes has an empty name");
        }
        if (!path.Has("nodes")) path.Fail("lacks nodes");
    }
    return names;
}

void CheckRiders(const ElementReader& param) {
    const std::vector<std::string> fields = param.List("Value");
    if (fields.size() <= RIDER_NAMES) {
        param.Fail("Value is not limb,node,node,count,first x,x step,unit[,unit...]");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (fields[i].empty()) param.Fail("Value has an empty name");
    }
    NumberIn(param, "the count of riders", fields[3], RIDERS, true);
    NumberIn(param, "the first x of riders", fields[4], RIDER_OFFSET, false);
    NumberIn(param, "the x step of riders", fields[5], RIDER_OFFSET, false);
    for (std::size_t i = RIDER_NAMES; i < fields.size(); ++i) {
        if (fields[i].empty()) param.Fail("Value has an empty unit name");
    }
}

// The units of one group, riders included.
int CheckGroup(const xml_node& element, const std::set<std::string>& paths) {
    const ElementReader group(element);
    group.Choice("WaveType", WAVE_TYPES);
    group.RequiredText("UnitType");
    const std::string path = group.RequiredText("Path");
    if (!paths.contains(path)) group.Fail("names the path " + Quoted(path) + ", which the level lacks");
    int units = group.Integer("UnitCount", GROUP_UNITS);
    group.Real("MinUnitDistance", UNIT_DISTANCE);
    group.Real("RandomUnitDistance", UNIT_DISTANCE);
    group.Real("StartingOffset", STARTING_OFFSET);
    for (const xml_node custom : element.children("CustomParam")) {
        const ElementReader param(custom);
        if (param.Text("Name") != "Riders") continue;
        CheckRiders(param);
        units += units * ToInt(*ParseNumber(param.List("Value")[3]));
    }
    return units;
}

[[noreturn]] void FailAt(const gWaveGroup& group, const std::string& fault) {
    throw DocumentFault(group.Place, fault);
}

}  // namespace

namespace LevelCheck {

void CheckDocument(const xml_node& root) {
    const ElementReader level(root);
    if (std::string_view(root.name()) != "Level") level.Fail("stands where Level belongs");
    level.RequiredText("MapName");
    level.Integer("StartGold", START_GOLD);
    CheckSpells(level);
    CheckTowers(level);
    const std::set<std::string> paths = CheckPaths(root);

    int waves = 0;
    int levelUnits = 0;
    for (const xml_node element : root.children("WaveDesc")) {
        const ElementReader wave(element);
        wave.Real("Delay", waves == 0 ? FIRST_WAVE_DELAY : WAVE_DELAY);
        if (++waves > MAX_WAVES)
            wave.Fail("is more than the " + std::to_string(MAX_WAVES) + " waves of a level");
        int units = 0;
        for (const xml_node group : element.children("WaveGroup")) units += CheckGroup(group, paths);
        if (units > MAX_WAVE_UNITS) {
            wave.Fail("brings " + std::to_string(units) + " units, more than the " +
                      std::to_string(MAX_WAVE_UNITS) + " that a wave can hold");
        }
        levelUnits += units;
    }
    if (waves == 0) level.Fail("has no WaveDesc");
    if (levelUnits > MAX_LEVEL_UNITS) {
        level.Fail("brings " + std::to_string(levelUnits) + " units, more than the " +
                   std::to_string(MAX_LEVEL_UNITS) + " that a level can hold");
    }
}

void CheckAgainstTables(const gLevelDesc& level) {
    const gDataBank& bank = gDataBank::GetInstance();
    const auto require = [&](const gWaveGroup& group, std::string_view name) {
        const auto desc = bank.GetUnitDesc(std::string(name), 0);
        if (!desc) FailAt(group, "names the unit " + Quoted(name) + ", which Units.xml lacks");
        return desc;
    };
    for (const gWaveDesc& wave : level.WaveDescs) {
        for (const gWaveGroup& group : wave.WaveGroups) {
            const auto desc = require(group, group.UnitType);
            for (const gWaveGroup::CustomParam& param : group.CustomParams) {
                if (param.Name != "Riders") continue;
                if (desc->ClassName != "gGiant")
                    FailAt(group, "seats riders on " + group.UnitType + ", no giant");
                const auto fields = Split(param.Value, ',');
                for (std::size_t i = RIDER_NAMES; i < fields.size(); ++i) require(group, fields[i]);
            }
        }
    }
}

void CheckAgainstMap(const gLevelDesc& level, const gMap& map) {
    const std::string layout = "Map/" + level.MapName + ".xml";
    for (const gWaveDesc& wave : level.WaveDescs) {
        for (const gWaveGroup& group : wave.WaveGroups) {
            const std::string path = "its path " + Quoted(group.PathName);
            if (group.WaypointNames.empty()) FailAt(group, path + " has no nodes");
            for (const std::string& name : group.WaypointNames) {
                if (!map.FindNodeByName(name)) {
                    FailAt(group, path + " names the node " + Quoted(name) + ", which " + layout +
                                      " lacks ahead of its entries");
                }
            }
            if (map.FindNodeByName(group.WaypointNames.front())->Edges.empty()) {
                FailAt(group, path + " starts at " + Quoted(group.WaypointNames.front()) +
                                  ", from which no link leads on in " + layout);
            }
        }
    }
}

}  // namespace LevelCheck
