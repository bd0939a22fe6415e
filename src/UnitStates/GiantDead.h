#pragma once

#include "UnitStates/GiantInterpolatePose.h"

// A giant's death: blends into it, plays it, fades the body out and has it deleted.
class GiantDead final : public UnitState {
public:
    using UnitState::UnitState;

    void OnBegin() override;
    void Update() override;

private:
    GiantInterpolatePose m_interpolate{Unit()};
    double m_fadeCounter = 0;
};
