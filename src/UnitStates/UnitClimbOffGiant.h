#pragma once

#include "UnitStates/UnitSwing.h"

class gEdgeToGiant;

// Moves a unit along its limb towards the edge that the limb touches, and lets it step off when the limb
// brings it close enough. If the touch ends first, it finishes interrupted.
class UnitClimbOffGiant final : public UnitState {
public:
    using UnitState::UnitState;

    void SetPathEdge(gEdgeToGiant* helperEdge) { m_helperEdge = helperEdge; }

    void OnBegin() override { ClearInterrupt(); }
    void OnEnd() override;
    void Update() override;

private:
    void MoveTowards(const gPathEdge& connector);
    void Animate();
    void StepOffIfClose(gPathEdge& connector, Vec2 position);

    UnitSwing m_swing{Unit()};
    gEdgeToGiant* m_helperEdge = nullptr;
};
