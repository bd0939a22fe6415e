/*
 * Activation passes the stun to Perform, which makes one sweep over the units around the owner.
 * Props and fighters part ways there, and only fighters are counted for the achievement.
 */
#include "units/gStunSkill.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "units/UnitEffects.h"
#include "units/gEnvironmentUnit.h"
#include "units/gUnitMgr.h"

namespace {

constexpr double SHAKE_SECONDS = 0.4;
constexpr double SHAKE_STRENGTH = 10;

}  // namespace

void gStunSkill::Activate() {
    gUnitSkill::Activate();
    Perform([this] { PerformStun(); });
}

void gStunSkill::PerformStun() {
    const double radius = GetSkillDesc().Var1;
    const double seconds = GetSkillDesc().Var2;
    const int damage = ToInt(GetSkillDesc().Var3);

    int victims = 0;
    IGame::Game()->GetUnitMgr()->QueryAround(m_owner->GetWorldPos(), radius, [&](gUnit& unit) {
        if (const gEnvironmentUnit* object = unit.AsEnvironment()) {
            // The amount does not matter, as any damage sets a boulder off. Hay and explosives are
            // left alone.
            if (object->GetType() == ENVOBJ_BOULDER) unit.ApplyDamage(1, ATTACK_NONE);
        } else if (IsInSlam(unit, radius)) {
            unit.SendMessage(MSG_STUNNED, seconds);
            unit.ApplyDamage(damage, ATTACK_UNTYPED);
            ++victims;
        }
    });

    // Counted once with the total, which can be 0.
    UnitEffects::CountDeed(ACV_PULLASTUN, victims);
    SoundMgr::GetInstance().PlayOnce("slam");
    IGame::Game()->ShakeCamera(SHAKE_SECONDS, SHAKE_STRENGTH);
}
