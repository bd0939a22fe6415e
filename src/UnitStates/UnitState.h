#pragma once

#include "UnitStates/UnitMessage.h"
#include "engine/AIState.h"

class gUnitDesc;
class vrMovie;

// A behaviour of a unit. Decisions belong in Think, which runs on the unit's think slot; motion, timers and
// reactions to finished children belong in Update. A state holds its sub-states as members.
class UnitState : public AIState<gUnit, UnitMessage> {
public:
    explicit UnitState(gUnit& unit) : AIState(unit) {}

    gUnit& Unit() const { return Owner(); }

protected:
    vrMovie& Movie() const;
    const gUnitDesc& Stats() const;  // the live descriptor

    // Heads for a point in the coordinates of the clip's parent, and faces that way.
    void MoveTo(Vec2 point, double speed) const;
    void Halt() const;
    // Plays the clip as much faster or slower as modifiers have made the unit.
    void MatchAnimToSpeed() const;
    // Takes a step off the timer and returns whether it has run out.
    static bool CountDown(double& timer) { return (timer -= Time::fixedDeltaTime) <= 0; }

    // That speed or its opposite, by the toss of a coin.
    static double EitherWay(double speed);
};
