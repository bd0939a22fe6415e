#pragma once

#include "UnitStates/UnitState.h"

// Freezes the unit on its current frame for a time.
class UnitStunned final : public UnitState {
public:
    using UnitState::UnitState;

    void SetDuration(double seconds) { m_timer = seconds; }

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;

private:
    double m_timer = 0;
};
