#pragma once

#include <string_view>
#include <vector>

#include "platform/Vec2.h"

class gGame;
class gGameData;
class gTowerSpot;
class gUnit;
class gUnitDesc;

// What the players see of a battle. Nothing here changes it.
namespace Sight {

const gGame& Game();
const gGameData& Profile();

// Null while there is no living one.
const gUnit* Hero();
std::vector<const gTowerSpot*> TowerSpots();
// The living enemies on their way to the castle, giants included.
std::vector<const gUnit*> Invaders();
// The living enemies that hold a tower spot.
std::vector<const gUnit*> Guards();

bool IsGiant(const gUnitDesc& desc);
bool IsGiant(const gUnit& unit);
// On the map, and neither indoors nor in the water: where spells and orders can be aimed.
bool IsInTheOpen(const gUnit& unit);
// Where it can be hurt.
Vec2 TargetPoint(const gUnit& unit);
double DamagePerSecond(const gUnitDesc& desc);

// The place of a spell among the HUD's, from 0; -1 unless it is there and ready.
int ReadySpellSlot(std::string_view spell);
bool IsHeroSkillReady();

}  // namespace Sight
