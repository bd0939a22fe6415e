/*
 * Checks and reads one row of tower upgrades through tables of fields. The same table serves both
 * ways: CheckRows walks it to test a row and return the result, ReadRows to fill an object that
 * exists already. The row's own attributes and those of its TowerDesc have separate tables and
 * separate checks, while ReadFromXML reads both and hands the UnitDesc to its own reader.
 */
#include "core/gTowerUpgrade.h"

#include <stdexcept>

#include "core/DocumentLimits.h"
#include "platform/TableRows.h"
#include "platform/Xml.h"

namespace {

using namespace Rule;

// "change,change,...": the per-cent change of the price at each level that the list reaches.
struct CostFormat {
    void Check(const ElementReader& tower, const char* name, std::array<int, NUM_TOWER_LEVELS>& costs) const {
        const std::vector<std::string> entries = tower.List(name);
        if (std::ssize(entries) > NUM_TOWER_LEVELS) {
            tower.Fail(std::string(name) + " lists more than " + std::to_string(NUM_TOWER_LEVELS) +
                       " changes");
        }
        // Entry i belongs to level index i. Given "10,20", costs[0] becomes 10 and costs[1]
        // becomes 20; levels past the end of the list keep what they held.
        for (std::size_t i = 0; i < entries.size(); ++i)
            costs.at(i) = ToInt(NumberIn(tower, name, entries[i], PER_CENT_CHANGE, true));
    }

    void Read(std::string_view text, std::array<int, NUM_TOWER_LEVELS>& costs) const {
        const auto entries = Split(text, ',');
        // Has to come before the transform, which writes one cost per entry and would run past the
        // end of the array.
        if (entries.size() > NUM_TOWER_LEVELS)
            throw std::runtime_error("Cost has more entries than a tower has levels");
        std::ranges::transform(entries, costs.begin(),
                               [](std::string_view entry) { return LeadingInt(entry).value_or(0); });
    }
};

// The attributes of an upgrade, in the order in which they are checked.
template <class Visit>
void UpgradeFields(gTowerUpgrade& upgrade, Visit& visit) {
    visit.Integer({"Level", WRITTEN}, upgrade.Level, TOWER_UPGRADE_LEVEL);
    visit.Integer({"Price", WRITTEN}, upgrade.Price, PRICE);
    visit.Text("ButtonName", upgrade.ButtonName);
    visit.Text("Description", upgrade.Description);
}

// What the upgrade changes of its tower type, each in per cent of the base value.
template <class Visit>
void TowerFields(gTowerDesc& tower, Visit& visit) {
    visit.Choice({"Name", FILLED}, tower.Name, TOWER_TYPES);
    visit.Formatted("Cost", tower.Cost, CostFormat{});
    visit.Real("BuildTime", tower.BuildTime, PER_CENT_CHANGE);
    visit.Real("UpgradeTime", tower.UpgradeTime, PER_CENT_CHANGE);
    visit.Real("AttackRadius", tower.AttackRadius, PER_CENT_CHANGE);
    visit.Real("RespawnDelay", tower.RespawnDelay, PER_CENT_CHANGE);
}

// A function template cannot be passed as an argument by itself. A generic lambda can, and it fits
// whichever visitor checks or reads.
const auto UPGRADE_TABLE = [](gTowerUpgrade& upgrade, auto& visit) { UpgradeFields(upgrade, visit); };
const auto TOWER_TABLE = [](gTowerDesc& tower, auto& visit) { TowerFields(tower, visit); };

}  // namespace

gTowerUpgrade gTowerUpgrade::CheckXML(const pugi::xml_node& row) {
    return CheckRows<gTowerUpgrade>(row, UPGRADE_TABLE, "TowerDesc UnitDesc");
}

gTowerDesc gTowerUpgrade::CheckTowerXML(const pugi::xml_node& tower) {
    return CheckRows<gTowerDesc>(tower, TOWER_TABLE);
}

void gTowerUpgrade::ReadFromXML(const pugi::xml_node& row) {
    ReadRows(row, *this, UPGRADE_TABLE);
    const pugi::xml_node tower = row.child("TowerDesc");
    const pugi::xml_node unit = row.child("UnitDesc");
    // Both children are required before either is read, even if one of them changes nothing.
    if (!tower || !unit) throw std::runtime_error("A TowerUpgrade needs both a TowerDesc and a UnitDesc");
    ReadRows(tower, TowerDesc, TOWER_TABLE);
    UnitDesc.ReadFromXML(unit);
}
