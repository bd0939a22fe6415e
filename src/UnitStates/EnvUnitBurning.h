#pragma once

#include <memory>

#include "UnitStates/UnitState.h"
#include "platform/Rect.h"

// Hay or a crate burns for as long as its flames last, hurting the enemies around it and fading into its
// burned picture.
class EnvUnitBurning final : public UnitState {
public:
    using UnitState::UnitState;

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;
    void Think() override;
    void Destroy() override;

private:
    void PutOut();

    Rect m_area;
    double m_timer = 0;
    double m_duration = 0;
    std::shared_ptr<vrMovie> m_overlay;  // exists, and holds the fire's sound, while the fire burns
};
