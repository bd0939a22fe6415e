#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/DocumentLimits.h"
#include "platform/Documents.h"
#include "platform/TableRows.h"
#include "world/gLevelDesc.h"

// The tables of a level: every attribute of its elements, with its range, in the order in which they are
// checked. The level's reader and its check both walk them. A wave brings all its units onto the map at once.
namespace LevelRows {

using namespace Rule;

inline constexpr Named<WaveKind> WAVE_TYPES[] = {{WAVE_MOB_NAME, WAVE_MOB}, {WAVE_RUSH_NAME, WAVE_RUSH}};
inline constexpr std::array SPELLS = {SPELL_WIND, SPELL_METEOR, SPELL_BERSERK, SPELL_LIGHTNING};

inline std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

// The name of a layout in Map/.
struct MapNameFormat {
    void Check(const ElementReader& level, const char* name, std::string& field) const {
        field = level.Text(name);
        if (field.size() > Documents::MAX_NAME) {
            constexpr std::size_t SHOWN = 40;
            level.Fail(std::string(name) + " " + Quoted(field.substr(0, SHOWN) + "...") + " is " +
                       std::to_string(field.size()) + " bytes long, more than the " +
                       std::to_string(Documents::MAX_NAME) + " that a layout's name may have");
        }
        if (!Documents::IsPlainName(field)) {
            level.Fail(
                std::string(name) + " " + Quoted(field) +
                " is not the plain name of a layout in Map/: letters a to z and A to Z, digits, '_' and '-'");
        }
    }
    void Read(std::string_view text, std::string& field) const { field = text; }
};

// "type,cap,type,cap...": the tower types on offer, each with the number of levels that it may reach.
struct TowersFormat {
    void Check(const ElementReader& level, const char* name, std::map<std::string, int>& levels) const {
        const std::vector<std::string> towers = level.List(name);
        levels.clear();
        if (towers.size() % 2 != 0)
            level.Fail(std::string(name) + " is not a list of tower types, each with its cap");
        std::set<std::string> seen;
        for (std::size_t i = 0; i < towers.size(); i += 2) {
            if (std::ranges::find(TOWER_TYPES, towers[i]) == TOWER_TYPES.end()) {
                level.Fail(std::string(name) + " name " + Quoted(towers[i]) + ", which is none of " +
                           ElementReader::Listed(TOWER_TYPES));
            }
            if (!seen.insert(towers[i]).second)
                level.Fail(std::string(name) + " name " + Quoted(towers[i]) + " twice");
            levels[towers[i]] =
                ToInt(NumberIn(level, "the cap of " + towers[i], towers[i + 1], TOWER_CAP, true));
        }
    }

    void Read(std::string_view text, std::map<std::string, int>& levels) const {
        levels.clear();
        const std::vector<std::string_view> towers = Split(text, ',');
        for (std::size_t i = 0; i + 1 < towers.size(); i += 2) {
            levels[std::string(towers[i])] = LeadingInt(towers[i + 1]).value_or(0);
        }
    }
};

// "spell,spell...": each at most once. A level without spells reads one empty name.
struct SpellsFormat {
    void Check(const ElementReader& level, const char* name, std::vector<std::string>& spells) const {
        spells = level.List(name);
        std::set<std::string> seen;
        for (const std::string& spell : spells) {
            if (std::ranges::find(SPELLS, spell) == SPELLS.end()) {
                level.Fail(std::string(name) + " name " + Quoted(spell) + ", which is none of " +
                           ElementReader::Listed(SPELLS));
            }
            if (!seen.insert(spell).second)
                level.Fail(std::string(name) + " name " + Quoted(spell) + " twice");
        }
        if (spells.empty()) spells.emplace_back();
    }

    void Read(std::string_view text, std::vector<std::string>& spells) const {
        const std::vector<std::string_view> names = Split(text, ',');
        spells.assign(names.begin(), names.end());
    }
};

// "node,node...": an entry and the waypoints after it. A unit that starts at its last waypoint is through
// at once.
struct NodesFormat {
    void Check(const ElementReader& path, const char* name, std::vector<std::string>& nodes) const {
        nodes = path.List(name);
        for (const std::string& node : nodes) {
            if (node.empty()) path.Fail(std::string(name) + " has an empty name");
        }
        if (nodes.size() < 2)
            path.Fail(std::string(name) + " names " + std::to_string(nodes.size()) +
                      ", not an entry and more");
    }

    void Read(std::string_view text, std::vector<std::string>& nodes) const {
        SpellsFormat().Read(text, nodes);
    }
};

// The parts of the riders' text, in the order written, walked either to check them or to read them.
template <class Visit>
void RiderParts(gRiders& riders, Visit& visit) {
    visit.Name(riders.LimbName);
    visit.Name(riders.NodeName1);
    visit.Name(riders.NodeName2);
    visit.Integer("the count of riders", riders.UnitCount, RIDERS);
    visit.Real("the first x of riders", riders.StartX, RIDER_OFFSET);
    visit.Real("the x step of riders", riders.UnitDistanceX, RIDER_OFFSET);
    visit.Units(riders.UnitNames);
}

// The parts before the units' names.
inline constexpr std::size_t RIDER_SEAT_PARTS = 6;

struct RidersFormat {
    struct CheckParts {
        void Name(std::string& field) {
            field = Parts[At++];
            if (field.empty()) Param.Fail("Value has an empty name");
        }
        void Integer(const char* what, int& field, Range range) {
            field = ToInt(NumberIn(Param, what, Parts[At++], range, true));
        }
        void Real(const char* what, double& field, Range range) {
            field = NumberIn(Param, what, Parts[At++], range, false);
        }
        void Units(std::vector<std::string>& field) {
            for (; At < Parts.size(); ++At) {
                if (Parts[At].empty()) Param.Fail("Value has an empty unit name");
                field.push_back(Parts[At]);
            }
        }

        const ElementReader& Param;
        const std::vector<std::string>& Parts;
        std::size_t At = 0;
    };

    struct ReadParts {
        void Name(std::string& field) { field = Parts[At++]; }
        void Integer(const char*, int& field, Range) { field = LeadingInt(Parts[At++]).value_or(0); }
        void Real(const char*, double& field, Range) { field = LeadingNumber(Parts[At++]).value_or(0); }
        void Units(std::vector<std::string>& field) {
            field.assign(Parts.begin() + ToSigned(At), Parts.end());
        }

        static std::ptrdiff_t ToSigned(std::size_t at) { return static_cast<std::ptrdiff_t>(at); }

        const std::vector<std::string_view>& Parts;
        std::size_t At = 0;
    };

    void Check(const ElementReader& param, const char* name, std::string& field) const {
        field = param.Text(name);
        const std::vector<std::string> parts = param.List(name);
        if (parts.size() <= RIDER_SEAT_PARTS) {
            param.Fail(std::string(name) + " is not limb,node,node,count,first x,x step,unit[,unit...]");
        }
        gRiders riders;
        CheckParts check{param, parts};
        RiderParts(riders, check);
    }

    void Read(std::string_view text, std::string& field) const { field = text; }
};

// The one kind of parameter that a group takes.
struct ParamNameFormat {
    void Check(const ElementReader& param, const char* name, std::string& field) const {
        field = param.Text(name);
        if (field != gWaveGroup::RIDERS)
            param.Fail(std::string(name) + " " + Quoted(field) + " is not Riders");
    }
    void Read(std::string_view text, std::string& field) const { field = text; }
};

// A level's own attributes. Its castle always starts with full hit points; PlayerHP is not read by the rules.
template <class Visit>
void LevelFields(gLevelDesc& level, Visit& visit) {
    visit.Formatted({"MapName", FILLED}, level.MapName, MapNameFormat{});
    visit.Integer({"StartGold", WRITTEN}, level.StartGold, START_GOLD);
    visit.Formatted({"Towers", WRITTEN}, level.TowerLevels, TowersFormat{});
    visit.Formatted({"Spells", WRITTEN}, level.Spells, SpellsFormat{});
    visit.Integer("PlayerHP", level.PlayerHP, CASTLE_DAMAGE);
}

// A path that groups follow, by its name.
struct Path {
    std::string Name;
    std::vector<std::string> Nodes;
};

template <class Visit>
void PathFields(Path& path, Visit& visit) {
    visit.Text({"name", FILLED}, path.Name);
    visit.Formatted({"nodes", WRITTEN}, path.Nodes, NodesFormat{});
}

// A wave sets out this many seconds after the one before. The first waits for the player, so its delay is
// never counted.
template <class Visit>
void WaveFields(gWaveDesc& wave, Visit& visit, bool bFirst) {
    visit.Real({"Delay", WRITTEN}, wave.Delay, bFirst ? FIRST_WAVE_DELAY : WAVE_DELAY);
}

template <class Visit>
void GroupFields(gWaveGroup& group, Visit& visit) {
    visit.Text({"UnitType", FILLED}, group.UnitType);
    visit.Integer({"UnitCount", WRITTEN}, group.UnitCount, GROUP_UNITS);
    visit.Text({"Path", FILLED}, group.PathName);
    visit.Real("MinUnitDistance", group.MinUnitDistance, UNIT_DISTANCE);
    visit.Real("RandomUnitDistance", group.RandomUnitDistance, UNIT_DISTANCE);
    visit.Choice("WaveType", group.WaveType, WAVE_TYPES, std::optional(WAVE_NORMAL));
    visit.Real("StartingOffset", group.StartingOffset, STARTING_OFFSET);
}

template <class Visit>
void ParamFields(gWaveGroup::CustomParam& param, Visit& visit) {
    visit.Formatted({"Name", WRITTEN}, param.Name, ParamNameFormat{});
    visit.Formatted({"Value", WRITTEN}, param.Value, RidersFormat{});
}

inline const auto LEVEL_TABLE = [](gLevelDesc& level, auto& visit) { LevelFields(level, visit); };
inline const auto PATH_TABLE = [](Path& path, auto& visit) { PathFields(path, visit); };
inline const auto GROUP_TABLE = [](gWaveGroup& group, auto& visit) { GroupFields(group, visit); };
inline const auto PARAM_TABLE = [](gWaveGroup::CustomParam& param, auto& visit) {
    ParamFields(param, visit);
};

}  // namespace LevelRows
