#pragma once

#include "UnitStates/GiantInterpolatePose.h"

struct gGiantAttackDesc;

// One attack of a giant: blends into its label, plays it to its end label, blends back into the walk and
// starts the cooldown. What the attack does is up to the clip's frame scripts.
class GiantAttackUnit final : public UnitState {
public:
    using UnitState::UnitState;

    void SetAttackDesc(const gGiantAttackDesc* desc) { m_attackDesc = desc; }

    void OnBegin() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;

private:
    const gGiantAttackDesc* m_attackDesc = nullptr;
    GiantInterpolatePose m_interpolate{Unit()};
    bool m_bAttackFinished = false;
};
