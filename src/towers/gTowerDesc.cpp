#include "towers/gTowerDesc.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "krenn/kUtil.h"
#include "platform/Numbers.h"
#include "platform/Xml.h"

namespace {

std::vector<std::string_view> ListByLevel(const pugi::xml_node& element, const char* name) {
    auto entries = Split(element.attribute(name).value(), ',');
    if (entries.size() > NUM_TOWER_LEVELS) {
        throw std::runtime_error(std::string(name) + " has more entries than a tower has levels");
    }
    return entries;
}

}  // namespace

int gTowerDesc::GetTotalUnitsOnLevel(int level) const {
    return std::accumulate(NumUnits.begin(), NumUnits.begin() + std::clamp(level + 1, 0, NUM_TOWER_LEVELS),
                           0);
}

void gTowerDesc::ReadFromXML(const pugi::xml_node& element) {
    const auto toInt = [](std::string_view text) { return LeadingInt(text).value_or(0); };

    Name = kUtil::StringAttribute(element, "Name");
    std::ranges::copy(ListByLevel(element, "Sprites"), Sprites.begin());
    std::ranges::transform(ListByLevel(element, "Cost"), Cost.begin(), toInt);
    std::ranges::transform(ListByLevel(element, "NumUnits"), NumUnits.begin(), toInt);
    BuildTime = kUtil::NumberAttribute(element, "BuildTime");
    UpgradeTime = kUtil::NumberAttribute(element, "UpgradeTime");
    AttackRadius = kUtil::NumberAttribute(element, "AttackRadius");
    RespawnDelay = kUtil::NumberAttribute(element, "RespawnDelay");
    UnitName = kUtil::StringAttribute(element, "UnitName");
}
