#pragma once

namespace pugi {
class xml_node;
}
class gDataBank;

// The checks of the four tables, before their rows are read and, for what the game asks them for by name,
// after. Each throws a DocumentFault that says where the first fault lies.
namespace TableCheck {

void CheckUnits(const pugi::xml_node& root);
void CheckEmitters(const pugi::xml_node& root);
void CheckTowerUpgrades(const pugi::xml_node& root);
void CheckGeneralUpgrades(const pugi::xml_node& root);

// The rows that the rules read by name: every level of the heroes and the garrisons, and the units that
// skills and giants bring.
void CheckUnitsComplete(const pugi::xml_node& root, const gDataBank& bank);
// A record for every level that the upgrade screen offers.
void CheckTowerUpgradesComplete(const pugi::xml_node& root, const gDataBank& bank);
void CheckGeneralUpgradesComplete(const pugi::xml_node& root, const gDataBank& bank);

}  // namespace TableCheck
