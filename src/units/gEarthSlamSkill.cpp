/*
 * Activation runs the base class first and passes the slam to Perform only while the owner is
 * attacking a unit. The slam then damages those units around the owner that IsInSlam accepts.
 */
#include "units/gEarthSlamSkill.h"

#include "UnitStates/UnitAttackUnit.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"

void gEarthSlamSkill::Activate() {
    gUnitSkill::Activate();
    if (ShouldActivate()) Perform([this] { EarthSlam(); });
}

bool gEarthSlamSkill::ShouldActivate() const {
    return m_owner->IsInState<UnitAttackUnit>();
}

void gEarthSlamSkill::EarthSlam() {
    const double radius = GetSkillDesc().Var1;
    const int damage = ToInt(GetSkillDesc().Var2);
    IGame::Game()->GetUnitMgr()->QueryAround(m_owner->GetWorldPos(), radius, [&](gUnit& unit) {
        if (IsInSlam(unit, radius)) unit.ApplyDamage(damage, ATTACK_UNTYPED);
    });
}
