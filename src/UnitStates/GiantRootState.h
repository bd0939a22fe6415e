#pragma once

#include "UnitStates/UnitRootState.h"

// The top of a giant's chain. A giant has a death of its own, GiantDead, entered the moment that it is
// killed; so its root, unlike an ordinary unit's, never hands it to UnitDead.
class GiantRootState final : public UnitRootState {
public:
    using UnitRootState::UnitRootState;

    void Update() override { BasicUpdate(); }
};
