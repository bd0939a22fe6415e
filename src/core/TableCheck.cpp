/*
 * Validates the XML tables of units, emitters, tower upgrades and general upgrades in two stages.
 * The first needs only the parsed document: root name and shape come first, then each row goes
 * through its own type's checker, while what concerns several rows at once, such as repeated keys,
 * is gathered in small helpers that live for one call. The second stage, in which the emitters
 * have no part, asks a gDataBank for records by name and level, so the bank has to be filled
 * beforehand. The first fault ends a check with an exception.
 */
#include "core/TableCheck.h"

#include <map>
#include <set>
#include <string>

#include "core/DocumentLimits.h"
#include "core/gDataBank.h"
#include "core/gGeneralUpgrade.h"
#include "core/gTowerUpgrade.h"
#include "krenn/vrEmitterDesc.h"
#include "platform/Numbers.h"
#include "units/gUnitDesc.h"

namespace {

using pugi::xml_node;

constexpr std::array HEROES = {HERO_MELEE, HERO_MAGE, HERO_ARCHER};
// Units that the rules bring onto the field by name.
constexpr std::array SUMMONED_UNITS = {"Skeleton", "Weeant", "Barbarian", "WalkingCastle"};

// A second record of the same key would replace the first without a word.
class Keys {
public:
    // The insertion reports false for a key that is already in the set, so the later of two rows
    // takes the blame. The caller's text completes the sentence, as in "is the second upgrade at
    // that level".
    void Add(const ElementReader& row, const std::string& key, const std::string& what) {
        if (!m_keys.insert(key).second) row.Fail("is the second " + what);
    }

private:
    std::set<std::string> m_keys;
};

// Ailments of other names add up on one unit.
class Slowing {
public:
    // Only the lowest value of each name counts, so a name's old share leaves the total before its
    // new one goes in. With rows of A at -0.2, A at -0.3 and B at -0.4, the total runs -0.2, -0.3,
    // -0.7. The row that takes it below the limit is the one reported, though earlier rows share
    // in the sum.
    void Add(const gUnitDesc& desc, const ElementReader& row) {
        if (!desc.IsSlowing()) return;
        double& fraction = m_byName[desc._attackAilmentName];
        m_total -= fraction;
        fraction = std::min(fraction, desc._attackAilmentValue);
        m_total += fraction;
        if (m_total < SLOWING.Min) {
            row.Fail("attackAilment brings the ailments of speed together to " + ToText(m_total) +
                     ", below the " + ToText(SLOWING.Min) + " that leaves a unit moving");
        }
    }

private:
    std::map<std::string, double> m_byName;
    // Kept equal to the sum of the values in m_byName.
    double m_total = 0;
};

// The one child of that name.
xml_node OnlyChild(const xml_node& element, const char* name) {
    // Without such a child the result is a null node, which tests as false, so each caller decides
    // whether absence is a fault.
    const xml_node child = element.child(name);
    if (child && child.next_sibling(name))
        throw DocumentFault(child.next_sibling(name), "is the second of its kind");
    return child;
}

void RequireRoot(const xml_node& root, const char* name) {
    // A null root has an empty name in pugixml, so it is refused here as well.
    if (std::string_view(root.name()) != name) {
        throw DocumentFault(root, std::string("stands where ") + name + " belongs");
    }
}

// Levels count from 0, so the number given is one past the last level asked for. The root serves
// only to place the fault, as a missing row has no element of its own.
template <class Names>
void RequireRows(const xml_node& root, const gDataBank& bank, const Names& names, int levels) {
    for (const char* name : names) {
        for (int level = 0; level < levels; ++level) {
            if (!bank.GetUnitDesc(name, level)) {
                throw DocumentFault(
                    root, std::string("lacks the row of ") + name + " at level " + std::to_string(level));
            }
        }
    }
}

}  // namespace

namespace TableCheck {

void CheckUnits(const xml_node& root) {
    RequireRoot(root, "UnitDescs");
    CheckShape(root, {"", "", "UnitDesc HeroUpgradePrices"});
    Keys keys;
    Slowing slowing;
    for (const xml_node element : root.children("UnitDesc")) {
        const gUnitDesc row = gUnitDesc::CheckXML(element);
        slowing.Add(row, ElementReader(element));
        // The level is part of the key, so a unit may have one row for each level but not two for
        // the same.
        keys.Add(ElementReader(element), row.Name + " at level " + std::to_string(row.Level),
                 "row of its unit at that level");
    }
    const xml_node prices = OnlyChild(root, "HeroUpgradePrices");
    if (!prices) throw DocumentFault(root, "lacks HeroUpgradePrices");
    gDataBank::CheckHeroPricesXML(prices);
}

void CheckEmitters(const xml_node& root) {
    RequireRoot(root, "EmitterDescs");
    CheckShape(root, {"", "", "EmitterDesc"});
    Keys keys;
    for (const xml_node element : root.children("EmitterDesc")) {
        keys.Add(ElementReader(element), vrEmitterDesc::CheckXML(element).Name, "emitter of that name");
    }
}

void CheckTowerUpgrades(const xml_node& root) {
    RequireRoot(root, "TowerUpgrades");
    CheckShape(root, {"", "", "TowerUpgrade"});
    Keys keys;
    for (const xml_node element : root.children("TowerUpgrade")) {
        const gTowerUpgrade upgrade = gTowerUpgrade::CheckXML(element);
        const ElementReader row(element);
        // Both children are checked before either is read: the key below takes the tower's name
        // from TowerDesc, and only the level from the upgrade itself.
        for (const char* child : {"TowerDesc", "UnitDesc"}) {
            if (!OnlyChild(element, child)) row.Fail(std::string("lacks a ") + child);
        }
        const gTowerDesc tower = gTowerUpgrade::CheckTowerXML(element.child("TowerDesc"));
        keys.Add(row, tower.Name + " at level " + std::to_string(upgrade.Level),
                 "upgrade of its tower at that level");
        gUnitDesc::CheckChangesXML(element.child("UnitDesc"), WRITTEN_CHANGE);
    }
}

void CheckGeneralUpgrades(const xml_node& root) {
    RequireRoot(root, "GeneralUpgrades");
    CheckShape(root, {"", "", "GeneralUpgrade"});
    Keys keys;
    for (const xml_node element : root.children("GeneralUpgrade")) {
        const gGeneralUpgrade upgrade = gGeneralUpgrade::CheckXML(element);
        keys.Add(ElementReader(element), std::to_string(upgrade.Level), "upgrade at that level");
    }
}

// For the summoned units a count of 1 means that level 0 alone is required.
void CheckUnitsComplete(const xml_node& root, const gDataBank& bank) {
    RequireRows(root, bank, HEROES, HERO_MAXLEVEL);
    RequireRows(root, bank, TOWER_TYPES, NUM_TOWER_LEVELS);
    RequireRows(root, bank, SUMMONED_UNITS, 1);
}

void CheckTowerUpgradesComplete(const xml_node& root, const gDataBank& bank) {
    for (const char* type : TOWER_TYPES) {
        for (int level = 0; level < NUM_TOWER_UPGRADE_LEVELS; ++level) {
            if (!bank.GetTowerUpgrade(type, level)) {
                throw DocumentFault(
                    root, std::string("lacks the upgrade of ") + type + " at level " + std::to_string(level));
            }
        }
    }
}

void CheckGeneralUpgradesComplete(const xml_node& root, const gDataBank& bank) {
    for (int level = 0; level < NUM_GENERAL_UPGRADE_LEVELS; ++level) {
        if (!bank.GetGeneralUpgrade(level)) {
            throw DocumentFault(root, "lacks the upgrade at level " + std::to_string(level));
        }
    }
}

}  // namespace TableCheck
