#pragma once

#include <memory>

#include "UnitStates/UnitState.h"

class DisplayObject;

// A descent to a point: a hop, the canopy opening, a swaying glide, and the canopy folding on the ground.
class UnitParachute final : public UnitState {
public:
    static constexpr double CHUTECLOSE_DURATION = 1;

    using UnitState::UnitState;

    void SetTarget(Vec2 landingPoint) { m_target = landingPoint; }
    bool IsOnGround() const { return m_phase == CHUTECLOSING_STATE; }

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;
    void Destroy() override;

private:
    enum Phase { JUMP_STATE, CHUTEOPENING_STATE, CHUTECLOSING_STATE, PARACHUTE_STATE };

    void Jump();
    void Open();
    void Glide();
    void Close();
    void Sway();
    void ScaleCanopy(double scale);
    void RemoveCanopy();

    Phase m_phase = JUMP_STATE;
    double m_time = 0;
    double m_swaySpeed = 0;
    Vec2 m_target;
    std::shared_ptr<DisplayObject> m_canopy;
};
