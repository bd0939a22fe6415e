#pragma once

#include "UnitStates/UnitState.h"

// Does nothing while something else controls the unit. It lasts until its parent ends it.
class UnitLocked final : public UnitState {
public:
    using UnitState::UnitState;
};
