#pragma once

#include "UnitStates/UnitState.h"

// Turns a cannon's barrel until it points at the target.
class UnitRotateMuzzle final : public UnitState {
public:
    using UnitState::UnitState;

    void SetTarget(gUnit* target) { m_target = target; }

    void Update() override;

private:
    gUnit* m_target = nullptr;
};
