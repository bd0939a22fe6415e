#pragma once

#include "UnitStates/UnitState.h"

// A climber hangs from a limb that tilted too far and swings like a pendulum, until it has hung still for a
// second or loses its grip.
class UnitSwing final : public UnitState {
public:
    static constexpr double ROTATION_DAMPING = 1 - 0.3 / FPS;

    using UnitState::UnitState;

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;

private:
    void HangingState();
    void ClimbState();
    Vec2 GripOffset() const;

    double m_swingSpeed = 0;
    double m_settleTimer = 0;
};
