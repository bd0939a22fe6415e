#pragma once

namespace pugi {
class xml_node;
}
class gLevelDesc;
class gMap;

// The checks of a level: of its document before it is read, and of what it names once the tables and then
// its map are there. Each throws a DocumentFault that says where the first fault lies.
namespace LevelCheck {

void CheckDocument(const pugi::xml_node& root);
// Every unit of the waves and of their riders.
void CheckAgainstTables(const gLevelDesc& level);
// Every node of the groups' paths, the first one a way in.
void CheckAgainstMap(const gLevelDesc& level, const gMap& map);

}  // namespace LevelCheck
