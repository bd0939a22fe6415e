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
};
