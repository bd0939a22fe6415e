#pragma once

#include "UnitStates/UnitState.h"

// Plays the death, fades the body and flags the unit for deletion. It never finishes.
class UnitDead final : public UnitState {
public:
    static constexpr double FADE_DURATION = 2;
    static constexpr double FADEOUT_SPEED = 1 / (FADE_DURATION * FPS);

    using UnitState::UnitState;

    void OnBegin() override;
    void Update() override;

private:
    void KeepDying();

    double m_fadeDelay = 0;
};
