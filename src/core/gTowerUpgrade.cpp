#include "core/gTowerUpgrade.h"

#include <stdexcept>

#include "krenn/kUtil.h"
#include "platform/Xml.h"

void gTowerUpgrade::ReadFromXML(const pugi::xml_node& row) {
    Price = kUtil::IntAttribute(row, "Price");
    Level = kUtil::IntAttribute(row, "Level");
    ButtonName = kUtil::StringAttribute(row, "ButtonName");
    Description = kUtil::StringAttribute(row, "Description");

    const pugi::xml_node tower = row.child("TowerDesc");
    const pugi::xml_node unit = row.child("UnitDesc");
    if (!tower || !unit) throw std::runtime_error("A TowerUpgrade needs both a TowerDesc and a UnitDesc");
    TowerDesc.ReadFromXML(tower);
    UnitDesc.ReadFromXML(unit);
}
