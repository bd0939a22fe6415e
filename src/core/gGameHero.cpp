// The hero, the selected unit and the cursors that acknowledge an order.

#include <stdexcept>

#include "UnitStates/UnitReady.h"
#include "core/UnitSelection.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "engine/SoundMgr.h"
#include "krenn/kMath.h"
#include "screens/TextCooldownBtn.h"
#include "screens/gButton.h"
#include "screens/mcHUDCls.h"
#include "towers/gGameCursor.h"
#include "units/gAuraDesc.h"
#include "units/gSkillDesc.h"
#include "units/gUnit.h"
#include "units/gUnitAura.h"
#include "units/gUnitMgr.h"
#include "units/gUnitSkill.h"
#include "world/gMap.h"
#include "world/gPathMgr.h"

namespace {

// Builds the player's hero from the profile, puts it on the map, brings it back after its death,
// and passes on selections and order cursors. CreateHero mixes a description, spawns the unit,
// gives it aura and skill, and has InitHeroPos place it; the HUD is set last, since it reads the
// skill that the hero has by then. UpdateHero either counts m_heroRespawnTimer down to another
// CreateHero or refreshes the HP bar.
constexpr double HERO_AURA_RADIUS = 100;

// A giant's body may be nearer to the hero's start than the ground is.
bool HeroStartEdgeFilter(const gPathEdge& edge) {
    return edge.Type == EDGE_WALK && edge.IsMapEdge();
}

}  // namespace

// Each upgrade has a level of its own, so the stats come from several descriptions: with HP at 3
// and Speed at 1, HP is that of level 3, while Speed and AttackCooldown are both those of level 1.
// The rest stays as level 0 has it.
std::shared_ptr<gUnitDesc> gGame::CreateHeroDescFromLevel(const gGameData& profile) const {
    const auto atLevel = [&](int level) { return m_dataBank->GetUnitDesc(profile.HeroType, level); };
    // The changes go into a copy, so the data bank's own description keeps its values.
    auto desc = atLevel(0)->NewCopy();
    desc->HP = atLevel(profile.HeroLevel.HP)->HP;
    desc->AttackDamage = atLevel(profile.HeroLevel.AttackDamage)->AttackDamage;
    desc->Speed = atLevel(profile.HeroLevel.Speed)->Speed;
    desc->AttackCooldown = atLevel(profile.HeroLevel.Speed)->AttackCooldown;
    return desc;
}

void gGame::CreateHero() {
    const gGameData& profile = *m_gameData;
    m_hero = &m_unitMgr->Spawn(CreateHeroDescFromLevel(profile), {}, PARTY_PLAYER);
    m_hero->_offset = kMath::RandomRange(-GROUND_WIDTH, GROUND_WIDTH);

    const auto aura = m_dataBank->GetAuraDesc(profile.HeroAura, profile.HeroLeadershipLevel);
    m_hero->AddAura(std::make_unique<gUnitAura>())
        .Init(*m_hero, HERO_AURA_RADIUS, aura->ParameterName, aura->Modifier, aura->AffectedParties);
    if (profile.HeroSkillLevel != HERO_SKILL_LOCKED) {
        gDataBank::InitializeAbilityClasses(m_hero, m_hero->GetUnitDesc().Abilities, profile.HeroSkillLevel);
    }
    InitHeroPos(m_hero);

    const gUnitSkill* skill = m_hero->GetFirstSkill();
    m_hud->heroHPBar->visible = true;
    m_hud->gotoBtn->visible = m_hud->gotoBtn->mouseEnabled = true;
    m_hud->stunBtn->visible = skill != nullptr;
    m_hud->stunBtn->CooldownFinishedCb = [this](auto&&...) { OnHeroSkillReady(); };
    // A hero who returns in mid-battle gets the rest of the cooldown: 20 seconds with the timer at
    // 5 give the button 15 of 20. Before the first wave the button stays disabled.
    if (skill && IsGameStarted()) {
        const double cooldown = skill->GetSkillDesc().Cooldown;
        m_hud->stunBtn->SetCooldown(cooldown - skill->GetCooldownTimer(), cooldown);
    } else {
        m_hud->stunBtn->SetEnable(false);
    }
}

void gGame::OnHeroSkillReady() {
    m_soundMgr->PlayOnce("spell_ready");
}

void gGame::InitHeroPos(gUnit* hero) {
    const Vec2 start = m_map->GetHeroStartPos();
    gPathEdge* postEdge = m_pathMgr->FindClosestEdge(start.x, start.y, HeroStartEdgeFilter);
    const gPathNode* castle = postEdge ? m_map->FindClosestGoalToNode(postEdge->Node1) : nullptr;
    // Without an edge near the start, or a goal for it, there is nowhere to put the hero.
    if (!castle) throw std::runtime_error("The map has no way from a goal to the hero's start");
    hero->DetachFromLimb();
    hero->StandOn(castle->GetFirstEdge(), castle->Position);

    UnitRootState& root = hero->GetRootState();
    root.SetChild(nullptr);
    auto& ready = root.GetState<UnitReady>();
    // The post is set while no child state is active, so UnitReady already has it when it becomes
    // the child.
    ready.SetPosition(postEdge->GetClosestPoint(start.x, start.y), postEdge);
    root.SetChild(&ready);
}

void gGame::UpdateHero() {
    if (m_heroRespawnTimer > 0) {
        m_heroRespawnTimer -= Time::fixedDeltaTime;
        if (m_heroRespawnTimer <= 0) CreateHero();
    } else if (m_hero && !m_hero->bDelete) {
        // 30 of 120 HP scale the bar to 0.25.
        m_hud->heroHPBar->scaleX =
            static_cast<double>(m_hero->GetCurUnitDesc().HP) / m_hero->GetUnitDesc().HP;
    }
}

void gGame::SelectUnit(gUnit* unit) {
    if (m_selection) m_selection->Select(unit);
}

gUnit* gGame::GetSelectedUnit() const {
    return m_selection ? m_selection->GetUnit() : nullptr;
}

void gGame::PlayMoveCursor(double x, double y, double radians) {
    m_moveCursor->Play(x, y);
    m_moveCursor->GetMovie()->SetRotation(kMath::RadToDeg(radians + kMath::RAD90));
}

void gGame::PlayAttackCursor(gUnit* target) {
    m_attackCursor->PlayAtUnit(target);
}
