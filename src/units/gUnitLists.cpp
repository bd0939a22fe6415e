/*
 * Keeps a unit's stat modifiers, auras and skills in lists that own them. New entries go to the
 * front, so a lookup by name finds the newest of several that share one. A modifier acts on the
 * unit's private descriptor when added and is undone there before it leaves, so both steps must go
 * through these methods.
 */
#include <algorithm>

#include "core/IGame.h"
#include "units/gUnit.h"
#include "units/gUnitAura.h"
#include "units/gUnitSkill.h"

namespace {

constexpr double EFFECT_DEPTH_OFFSET = -0.05;  // behind the unit, but before the tower that it stands on

template <class T>
T& PushFront(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> item) {
    return **list.insert(list.begin(), std::move(item));
}

// The item must be in the list, as erasing the end iterator is undefined. The erase also destroys
// the item, so the caller's reference is dead afterwards.
template <class T>
void Erase(std::vector<std::unique_ptr<T>>& list, const T& item) {
    list.erase(std::ranges::find(list, &item, &std::unique_ptr<T>::get));
}

}  // namespace

gUnitStatsModifier& gUnit::AddStatsModifier(gUnitStatsModifier modifier) {
    modifier.ApplyModifier(*m_curUnitDesc, *m_unitDesc);
    return PushFront(m_statsModifiers, std::make_unique<gUnitStatsModifier>(std::move(modifier)));
}

gUnitStatsModifier* gUnit::GetStatsModifierByName(std::string_view name) const {
    const auto found = std::ranges::find(m_statsModifiers, name, &gUnitStatsModifier::GetName);
    return found == m_statsModifiers.end() ? nullptr : found->get();
}

void gUnit::RemoveStatsModifier(gUnitStatsModifier& modifier) {
    modifier.UnapplyModifier(*m_curUnitDesc, *m_unitDesc);
    Erase(m_statsModifiers, modifier);
}

// After a removal the index stays put, because the next modifier has moved into that slot.
void gUnit::UpdateModifiers() {
    for (std::size_t i = 0; i < m_statsModifiers.size();) {
        gUnitStatsModifier& modifier = *m_statsModifiers[i];
        PlaceEffect(modifier);
        if (modifier.Update()) {
            RemoveStatsModifier(modifier);
        } else {
            ++i;
        }
    }
}

void gUnit::PlaceEffect(const gUnitStatsModifier& modifier) const {
    const auto& effect = modifier.m_Sprite;
    if (!effect) return;

    // The background layer's first child is the painting of the map.
    Sprite& parent = *m_movie->Parent();
    // The effect follows the unit's clip whenever that changes layers. Index 0 puts it behind its
    // siblings.
    if (effect->Parent() != &parent) parent.AddChildAt(effect, &parent == &IGame::GetLayer(LAYER_BG) ? 1 : 0);
    effect->SetPosition(m_movie->x, m_movie->y + m_groundY + modifier.SpriteY);
    effect->Depth = m_movie->Depth + EFFECT_DEPTH_OFFSET;
    effect->visible = m_movie->visible;
}

gUnitAura& gUnit::AddAura(std::unique_ptr<gUnitAura> aura) {
    return PushFront(m_auraList, std::move(aura));
}

void gUnit::RemoveAura(gUnitAura& aura) {
    // Destroy comes first, while the list still keeps the aura alive.
    aura.Destroy();
    Erase(m_auraList, aura);
}

gUnitSkill& gUnit::AddSkill(std::unique_ptr<gUnitSkill> skill) {
    return PushFront(m_skills, std::move(skill));
}

gUnitSkill* gUnit::GetSkill(std::string_view name) const {
    for (const auto& skill : m_skills) {
        if (skill->GetSkillDesc().Name == name) return skill.get();
    }
    return nullptr;
}

void gUnit::RemoveSkill(gUnitSkill& skill) {
    skill.Destroy();
    Erase(m_skills, skill);
}
