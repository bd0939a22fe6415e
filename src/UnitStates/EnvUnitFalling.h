#pragma once

#include "UnitStates/UnitState.h"

// A boulder drops to the open ground below it, crushes the enemies there and fades away.
class EnvUnitFalling final : public UnitState {
public:
    static constexpr double FADE_SPEED = 1.0 / FPS;

    using UnitState::UnitState;

    void OnBegin() override;
    void Update() override;

private:
    void Fall();
    void Crush();

    double m_targetY = 0;
    double m_rotationSpeed = 0;
    bool m_bFading = false;
};
