#pragma once

#include "platform/Vec2.h"

class gActor;

// The unit, tower or tower spot that is drawn at a point of the stage, or null. The frontmost wins, except
// that a giant never hides a tower or a spot.
gActor* PickActor(Vec2 stagePoint);
// Whether the actor is drawn at a point of the stage, whatever stands in front of it there.
bool IsDrawnAt(const gActor& actor, Vec2 stagePoint);
