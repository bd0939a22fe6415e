#pragma once

#include "UnitStates/UnitState.h"

// Plays the skill animation and calls the skill's effect on its impact frame. Cut short before that, it
// calls nothing.
class UnitPerformSkill final : public UnitState {
public:
    using UnitState::UnitState;

    void SetSkillCb(SkillEffect effect) { m_effect = std::move(effect); }

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;

private:
    SkillEffect m_effect;
    bool m_bImpact = false;
};
