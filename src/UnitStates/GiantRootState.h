#pragma once

#include "UnitStates/UnitRootState.h"

// The root of a giant's behaviour. A giant only walks its route, attacks and dies.
class GiantRootState : public UnitRootState {
public:
    using UnitRootState::UnitRootState;

protected:
    void CreateStates(gUnit* unit) override;
};
