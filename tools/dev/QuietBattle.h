#pragma once

#include <functional>

class gGameData;
class gLevelDesc;

// Has the profile skip every tutorial.
void MarkTutorialsSeen(gGameData& profile);

// Starts a battle that nothing interrupts: there are no tutorials and no unit cards, and the profile's spell
// loadout is taken as it stands. Levels count from 0. A game that has no profile yet is given a new one.
// `edit` may change the level before its map is loaded.
void StartQuietBattle(int level, std::function<void(gLevelDesc&)> edit = {});
