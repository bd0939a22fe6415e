#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"

class gPathNode;
class gUnit;
class gUnitDesc;
struct gWaveDesc;
struct gWaveGroup;

// The record of an enemy type. A name that the unit table lacks is an error that names it.
std::shared_ptr<const gUnitDesc> EnemyDesc(std::string_view name);

// Adds an enemy in a lane of its own, but not yet on an edge and with nothing to do.
gUnit& SpawnEnemy(std::shared_ptr<const gUnitDesc> desc, Vec2 position);

// The node at which the group enters. A path that the map does not have is an error.
gPathNode& EntryNodeOf(const gWaveGroup& group);

// Brings the wave in: lines its units up behind their entries, sets them going and announces the wave. Groups
// that share an entry form one queue. Gives, once each, the enemy types of the wave whose card the player has
// yet to see: those met here for the first time, which count as met from now on, and those met before whose
// card never came into view.
std::vector<std::shared_ptr<const gUnitDesc>> CreateWave(const gWaveDesc& wave, bool bFinalWave);
