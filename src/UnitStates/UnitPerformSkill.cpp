/*
 * Runs the skill in two stages told apart by m_bImpact: up to the impact frame, where the effect
 * is called once, then until "skill_end" is playing.
 */
#include "UnitStates/UnitPerformSkill.h"

#include "units/gUnit.h"

void UnitPerformSkill::OnBegin() {
    Movie().SetSpeed(1);
    Unit().PlayAnim("skill");
    m_bImpact = false;
}

void UnitPerformSkill::OnEnd() {
    Unit().ShowRestingPose();
}

void UnitPerformSkill::Update() {
    if (m_bImpact) {
        if (Unit().GetCurrentAnim() == "skill_end") Finish();
    } else if (Movie().CurrentFrame() >= Movie().FrameOf("impact")) {
        m_bImpact = true;
        const SkillEffect effect = m_effect;  // it may well give this state another
        effect(Unit());
    }
}
