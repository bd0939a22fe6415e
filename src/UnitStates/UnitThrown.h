#pragma once

#include <optional>

#include "UnitStates/UnitState.h"

// The flight after a blast or a blow: the push dies away while gravity builds up, and the unit tumbles, lands
// with fall damage and lies for a second. It never leaves the ends of the ground below it. A unit that has a
// parachute opens it over a long drop.
class UnitThrown final : public UnitState {
public:
    using UnitState::UnitState;

    // While the state runs, this starts the flight over from where the unit is.
    void SetForce(const ThrowForce& push);

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;

private:
    void StartFlight();
    void Fly();
    gPathEdge* FindGround(Vec2 from) const;
    void HitGround(double y);
    double FallHeight(double y) const { return m_fallStart ? y - *m_fallStart : 0; }

    gPathEdge* m_groundEdge = nullptr;
    Vec2 m_force;
    double m_damping = 0;
    double m_gravity = 0;
    double m_depthOffset = 0;
    double m_timer = 0;
    std::optional<double> m_fallStart;
    bool m_bOnGround = false;
    bool m_bLanded = false;
};
