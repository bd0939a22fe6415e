#include "core/gGeneralUpgrade.h"

#include "krenn/kUtil.h"
#include "platform/Xml.h"

void gGeneralUpgrade::ReadFromXML(const pugi::xml_node& row) {
    Price = kUtil::IntAttribute(row, "Price");
    Level = kUtil::IntAttribute(row, "Level");
    ButtonName = kUtil::StringAttribute(row, "ButtonName");
    Title = kUtil::StringAttribute(row, "Title");
    Description = kUtil::StringAttribute(row, "Description");
    ParameterName = kUtil::StringAttribute(row, "ParameterName");
    Value = kUtil::NumberAttribute(row, "Value");
}
