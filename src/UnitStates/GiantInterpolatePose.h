#pragma once

#include <memory>
#include <string>

#include "UnitStates/UnitState.h"
#include "platform/Matrix.h"

class vrMovie;

// Eases a giant from whatever pose it has into the first frame of a label, and then plays that label.
class GiantInterpolatePose : public UnitState {
public:
    static constexpr double BLEND_TIME = 1;

    using UnitState::UnitState;

    void SetTarget(std::string label, double duration = BLEND_TIME);

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;

    // Blends the axes' lengths apart from their directions, so that a part keeps its size as it turns.
    static Matrix matrixInterpolate(const Matrix& from, const Matrix& to, double t);

private:
    std::string m_targetAnim;
    double m_duration = 0;
    double m_curStep = 0;
    std::shared_ptr<vrMovie> m_target;
};
