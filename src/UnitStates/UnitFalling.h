#pragma once

#include "UnitStates/UnitState.h"

// A straight drop for a unit whose footing gave way, with fall damage and two seconds on the ground. A unit
// that has a parachute opens it over a long drop.
class UnitFalling final : public UnitState {
public:
    using UnitState::UnitState;

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;

    // Not yet down, nor given up as lost.
    bool IsInAir() const { return m_groundEdge && !m_bLanded; }

private:
    void Drop();
    void Land(double groundY);

    gPathEdge* m_groundEdge = nullptr;
    double m_turnRate = 0;
    double m_fallSpeed = 0;
    double m_fallStart = 0;
    double m_timer = 0;
    bool m_bLanded = false;
};
