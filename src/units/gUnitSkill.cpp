/*
 * Counts a skill's cooldown down by the fixed time step and hands its effect to the owner in a
 * message. Initialize has to come first, since the owner and the description are null until then
 * and are used without a check.
 */
#include "units/gUnitSkill.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gGame.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "units/gUnit.h"

void gUnitSkill::Initialize(gUnit& owner, std::shared_ptr<const gSkillDesc> desc) {
    m_owner = &owner;
    m_skillDesc = std::move(desc);
    StartCooldown();
}

void gUnitSkill::AddCooldown(double seconds) {
    // Stops at zero: 0.5 seconds left, less 2, gives 0 and not -1.5.
    m_timer = std::max(m_timer - seconds, 0.0);
}

void gUnitSkill::Update() {
    AddCooldown(Time::fixedDeltaTime);
}

void gUnitSkill::Perform(std::function<void()> effect) {
    m_owner->SendMessage(MSG_PERFORMSKILL, SkillEffect([effect = std::move(effect)](gUnit&) { effect(); }));
}

bool gUnitSkill::IsInSlam(const gUnit& unit, double radius) const {
    if (unit.IsEnvironment() || unit.GetParty() == m_owner->GetParty() || unit.IsDeadOrDeleted())
        return false;
    // Both sides are squared, which spares a root; a unit exactly at the radius counts as inside.
    return !unit.IsFlying() && !unit.IsRangedGarrison() && unit.SqDistance(*m_owner) <= radius * radius;
}

// Tearing the battle down also cancels an aim, and by then there may be no HUD.
void gUnitSkill::OnAimCancelled() {
    if (mcHUDCls* hud = IGame::Game()->GetHUD()) hud->stunBtn->SetEnable(true);
}

void gUnitSkill::OnAimConfirmed() {
    StartCooldown();
    IGame::Game()->GetHUD()->stunBtn->SetCooldown(0, m_skillDesc->Cooldown);
}
