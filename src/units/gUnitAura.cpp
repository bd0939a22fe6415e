/*
 * Lends a stat modifier to units near the owner and takes it back when they leave, die or the aura
 * ends. Init fixes the settings, Update compares the units in range with m_affectedUnits, and
 * Destroy releases whoever is left in that list.
 */
#include "units/gUnitAura.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gGame.h"
#include "platform/display/Library.h"
#include "units/gAuraDesc.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"

void gUnitAura::Init(gUnit& owner, double radius, UnitStat stat, double fraction, int parties) {
    m_owner = &owner;
    m_radius = radius;
    m_paramName = stat;
    m_modifier = fraction;
    m_affectedParties = PARTY_NONE;
    // The owner's party is read once, so a later SetParty does not change whom the aura affects.
    if (parties & gAuraDesc::PARTY_ALLY) m_affectedParties |= owner.GetParty();
    if (parties & gAuraDesc::PARTY_ENEMY) m_affectedParties |= IGame::GetOpposingParty(owner.GetParty());
}

void gUnitAura::Update() {
    const double radiusSq = m_radius * m_radius;
    std::erase_if(m_affectedUnits, [&](const Affected& affected) {
        // Leaving needs more than the radius and joining less. With radius 50, a unit exactly 50
        // away keeps the modifier if it has it, but does not gain it.
        const bool bLeft = affected.Unit->IsDeadOrDeleted() || affected.Unit->SqDistance(*m_owner) > radiusSq;
        if (bLeft) Release(affected);
        return bLeft;
    });

    IGame::Game()->GetUnitMgr()->QueryAround(m_owner->GetWorldPos(), m_radius, [&](gUnit& unit) {
        if (&unit == m_owner || !(unit.GetParty() & m_affectedParties) || unit.IsDeadOrDeleted()) return;
        if (unit.SqDistance(*m_owner) >= radiusSq) return;
        if (std::ranges::find(m_affectedUnits, &unit, &Affected::Unit) == m_affectedUnits.end()) Affect(unit);
    });
}

void gUnitAura::Destroy() {
    for (const Affected& affected : m_affectedUnits) Release(affected);
    m_affectedUnits.clear();
}

void gUnitAura::Affect(gUnit& unit) {
    // FOREVER leaves the ending to Release, which needs this modifier's address; the unit holds
    // modifiers by unique_ptr, so it stays valid as the list grows.
    gUnitStatsModifier& modifier =
        unit.AddStatsModifier({gUnitStatsModifier::FOREVER, m_paramName, m_modifier});
    m_affectedUnits.push_back({&unit, &modifier});
    modifier.m_Sprite = Library::Create("sprAuraCircle");
    IGame::GetInstance()->AddToSortList(*modifier.m_Sprite);
    unit.PlaceEffect(modifier);
}

// A destroyed unit took its modifiers with it.
void gUnitAura::Release(const Affected& affected) {
    if (!affected.Unit->IsDestroyed()) affected.Unit->RemoveStatsModifier(*affected.Modifier);
}
