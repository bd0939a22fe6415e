#pragma once

#include "UnitStates/UnitRootState.h"

// The root of an environment object, which never dies. A boulder wobbles now and then until it is set off.
class EnvUnitRootState final : public UnitRootState {
public:
    EnvUnitRootState(gUnit& unit, bool bWobbles);

    void SetChild(AIState* child) override;
    void Update() override;

private:
    void Wobble();

    bool m_bWobbles;
    int m_wobbleState = 0;  // 0 while still, then the number of the next tilt
    double m_timer = 0;
    double m_restRotation = 0;
};
