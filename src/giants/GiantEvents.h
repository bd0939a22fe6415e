#pragma once

#include <vector>

#include "platform/Vec2.h"

class Clip;
class DisplayObject;
class gGiant;
class gPathEdge;
class gPathNode;
struct gGiantAttackDesc;

// What some giants' moves do to the battle. Their clips defer these to the step after the cue.
namespace gUtil {

// Scatters three seeds and shakes about half the climbers off the torso.
void Treant_SpawnWeeant(gGiant& treant);

// Blows away most of the soldiers in front of the trunk.
void Blow(gGiant& mammoth);

// Ten barbarians drop out of the wreck and walk on along its route.
void SpawnTrojanHorseUnits(gGiant& horse);

// Lets one engagement in ten start an attack.
bool Dragon_AttackStartingCb(gGiant& dragon, const gGiantAttackDesc& attack);

// The waypoint that a unit which appears at this point of an edge should head for: the one after the edge's
// nearer end, or the last if that end is not on the route.
int FindRouteStart(const std::vector<gPathNode*>& route, const gPathEdge& edge, Vec2 point);

// The clip of a limb that is the object or the nearest to hold it; null if there is none.
Clip* GetParentLimbMovie(DisplayObject& object);
// The giant whose clip is the object or the nearest to hold it; null if there is none.
gGiant* GetGiantOwner(DisplayObject& object);

}  // namespace gUtil
