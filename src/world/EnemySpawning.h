#pragma once

#include <memory>
#include <string_view>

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

// Lines the wave's units up behind their entries and sets them going. Groups that share an entry form one
// queue.
void SpawnWave(const gWaveDesc& wave);
