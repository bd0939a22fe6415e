#pragma once

#include "UnitStates/GiantInterpolatePose.h"

// A giant's death: blends into it, plays it, fades the body out and has it deleted.
class GiantDead : public UnitState {
public:
    explicit GiantDead(gUnit* unit);

    void OnBegin() override;
    void Update() override;

private:
    GiantInterpolatePose m_interpolate;
    double m_fadeCounter = 0;
};
