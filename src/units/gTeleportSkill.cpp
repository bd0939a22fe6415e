/*
 * Moves its owner by message: activation sends MSG_TELEPORT with Var1, then plays the sound.
 */
#include "units/gTeleportSkill.h"

#include "engine/SoundMgr.h"
#include "units/gUnit.h"

void gTeleportSkill::Activate() {
    gUnitSkill::Activate();
    m_owner->SendMessage(MSG_TELEPORT, GetSkillDesc().Var1);
    SoundMgr::GetInstance().PlaySound("teleport");
}
