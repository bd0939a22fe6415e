#pragma once

#include <functional>
#include <string>

#include "UnitStates/GiantInterpolatePose.h"

class gGiant;
struct gGiantAttackDesc;

// One attack of a giant: blends into its label, plays it to its end label, blends back into the walk and
// starts the cooldown. What the attack does is up to the clip's frame scripts.
class GiantAttackUnit final : public UnitState {
public:
    // Told of every attack as it begins, whether an engagement or the giant's own script started it. It has
    // no say in the battle: it is for those who watch one.
    static inline std::function<void(const gGiant& giant, const std::string& attack)> fnAttackStarted;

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
