#pragma once

#include "UnitStates/UnitState.h"

// The unit vanishes and reappears elsewhere on the graph. Meanwhile it can be neither hurt nor targeted.
class UnitTeleport final : public UnitState {
public:
    using UnitState::UnitState;

    void SetDestination(const EdgePoint& destination) { m_destination = destination; }

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;

private:
    EdgePoint m_destination;
    bool m_bArriving = false;
};
