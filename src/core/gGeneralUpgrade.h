#pragma once

#include <string>

namespace pugi {
class xml_node;
}

// One of the permanent upgrades that belong to no tower or hero. Buying it sets one field of the profile.
struct gGeneralUpgrade {
    // Throws a DocumentFault that says what is wrong.
    static gGeneralUpgrade CheckXML(const pugi::xml_node& row);
    void ReadFromXML(const pugi::xml_node& row);

    int Price = 0;
    int Level = 0;
    std::string ButtonName;
    std::string Title;
    std::string Description;
    std::string ParameterName;
    double Value = 0;
};
