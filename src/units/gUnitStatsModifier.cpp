/*
 * Adds a share of the base stat to the live one, later takes it away again, and counts down the
 * time between.
 */
#include "units/gUnitStatsModifier.h"

#include "core/IGame.h"
#include "engine/vrMovie.h"
#include "units/gUnitDesc.h"

void gUnitStatsModifier::ApplyModifier(gUnitDesc& live, const gUnitDesc& base) const {
    live.AddToStat(m_paramName, base.GetStat(m_paramName) * m_modifier);
}

void gUnitStatsModifier::UnapplyModifier(gUnitDesc& live, const gUnitDesc& base) {
    // Cancels ApplyModifier only if base still holds the same value: 0.5 of 40 added 20, so 20 has
    // to go.
    live.AddToStat(m_paramName, -base.GetStat(m_paramName) * m_modifier);
    if (m_Sprite) {
        IGame::GetInstance()->RemoveFromSortList(*m_Sprite);
        m_Sprite->RemoveFromParent();
        m_Sprite.reset();
    }
    SpriteY = 0;
}

bool gUnitStatsModifier::Update() {
    if (auto* movie = dynamic_cast<vrMovie*>(m_Sprite.get())) movie->Update(Time::fixedDeltaTime);
    m_duration -= Time::fixedDeltaTime;
    return m_duration <= 0;
}
