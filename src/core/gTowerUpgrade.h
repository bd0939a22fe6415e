#pragma once

#include <string>

#include "towers/gTowerDesc.h"
#include "units/gUnitDesc.h"

// One level of a tower type's permanent upgrades. Its two descriptors hold per-cent changes of the base
// values, as totals: where two bought levels change one field, the higher level decides. 0 changes nothing.
struct gTowerUpgrade {
    // The upgrade's own attributes, and the changes of its TowerDesc, as far as they are checked. Each throws
    // a DocumentFault that says what is wrong; the garrison's changes are the unit table's to check.
    static gTowerUpgrade CheckXML(const pugi::xml_node& row);
    static gTowerDesc CheckTowerXML(const pugi::xml_node& tower);
    void ReadFromXML(const pugi::xml_node& row);

    int Price = 0;
    int Level = 0;
    std::string ButtonName;
    std::string Description;
    gTowerDesc TowerDesc;  // Its Name is the tower type.
    gUnitDesc UnitDesc;    // Its HPRegen is no percentage: it replaces the garrison's.
};
