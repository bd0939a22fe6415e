/*
 * Turns clicks and HUD buttons into hero orders by putting a target-picking state on top of this
 * one and acting on its callback. A click on the hero selects it and starts the picking; the
 * picked unit or point then goes to the hero as a message. The cancel button belongs to the
 * picking, so the handlers that end the picking remove the button too. Whatever starts a new aim
 * first calls AbandonAiming, which clears the menu and the aim in progress.
 */
#include "towers/gGameState.h"

#include "UnitStates/UnitFalling.h"
#include "UnitStates/UnitThrown.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "krenn/vrStateMgr.h"
#include "screens/TextCooldownBtn.h"
#include "screens/gButton.h"
#include "screens/mcHUDCls.h"
#include "towers/Overlays.h"
#include "towers/gSelectCommandTarget.h"
#include "units/gUnit.h"
#include "units/gUnitSkill.h"
#include "world/gPathEdge.h"

namespace {

gGame& Game() {
    return *IGame::Game();
}

gUnit* LivingHero() {
    gUnit* hero = Game().GetHero();
    return hero && !hero->IsDeadOrDeleted() ? hero : nullptr;
}

bool IsPickingHeroTarget() {
    const vrState* top = Game().GetStateMgr()->GetCurState();
    return top && top->Name == gGameState::SELECT_HERO_TARGET_STATE;
}

// Judges the actor that was clicked, whatever the picker's cursor showed. A flier counts only if
// it is a giant, and a unit with no current edge is refused.
bool CanBeAttacked(gUnit& target) {
    if (!Game().IsGameStarted() || target.IsDeadOrDeleted()) return false;
    if (target.GetParty() == PARTY_PLAYER || target.IsEnvironment()) return false;
    if (target.IsFlying() && !target.AsGiant()) return false;
    return target.GetCurEdge() && target.GetCurEdge()->Room > ROOM_INSIDE;
}

void ShowCooldown(const gUnitSkill& skill) {
    const double cooldown = skill.GetSkillDesc().Cooldown;
    // With a cooldown of 10 and a timer of 4, the button gets 6 and 10.
    Game().GetHUD()->stunBtn->SetCooldown(cooldown - skill.GetCooldownTimer(), cooldown);
}

}  // namespace

void gGameState::Initialize() {
    const mcHUDCls& hud = *Game().GetHUD();
    hud.stunBtn->Initialize();
    hud.stunBtn->ClickCb = [this](TextCooldownBtn&) { OnStunBtnClick(); };
    hud.gotoBtn->ClickCb = [this](gButton&) { StartHeroMovementTargetingMode(); };
}

void gGameState::Destroy() {
    DestroyCancelBtn();
    if (const mcHUDCls* hud = Game().GetHUD()) {
        hud->gotoBtn->Destroy();
        // The callback captures this, so it must not outlive the state.
        hud->stunBtn->ClickCb = nullptr;
    }
}

void gGameState::OnMouseDown(double /*x*/, double /*y*/) {
    if (gActor* actor = Game().GetActorUnderMouse()) actor->OnMouseDown();
}

void gGameState::OnMouseUp(double /*x*/, double /*y*/) {
    gActor* clicked = Game().GetClickedActor();
    auto* unit = dynamic_cast<gUnit*>(clicked);
    if (unit && unit == Game().GetHero()) {
        Game().SelectUnit(unit);
        // A dead hero can still be selected, but that starts no picking and takes the cancel
        // button away.
        HeroSelectionChanged(!unit->IsDead());
        return;
    }

    // The old menu goes before the click is passed on; done afterwards, this would also clear a
    // menu set by the clicked actor.
    Game().SetContextMenu(nullptr);
    // An actor flagged for deletion swallows the click, and the selection stays as it was.
    if (clicked && clicked->bDelete) return;
    if (clicked && !unit) {
        clicked->OnMouseUp();
    } else {
        // With nothing under the click, unit is null here and SelectUnit is given null.
        Game().SelectUnit(unit);
        HeroSelectionChanged(false);
    }
}

// Selecting the hero again while its target is being picked leaves that picking as it is.
void gGameState::HeroSelectionChanged(bool bSelected) {
    if (!bSelected) {
        DestroyCancelBtn();
    } else if (!IsPickingHeroTarget()) {
        StartHeroMovementTargetingMode();
    }
}

void gGameState::StartHeroMovementTargetingMode() {
    AbandonAiming();

    const auto picker = std::make_shared<gSelectCommandTarget>();
    picker->Name = SELECT_HERO_TARGET_STATE;
    picker->InitSelectCommandTarget(Overlays::Create<vrMovie>("mcCursorMove"), PARTY_ENEMY, false);
    picker->SelectedCb = [this](gSelectEdgeState&, double x, double y, gPathEdge* edge) {
        OnCommandTargetSelected(x, y, edge);
    };
    Game().GetStateMgr()->AddState(picker);
    CreateCancelBtn();
}

void gGameState::AbandonAiming() {
    Game().SetContextMenu(nullptr);
    // With this state on top there is no aim to end, and PopState would take this state itself off
    // the stack.
    if (Game().GetStateMgr()->GetCurState() == this) return;
    DestroyCancelBtn();
    Game().DestroyCancelSpellBtn();
    Game().GetStateMgr()->PopState();
}

// The picker also calls this with no edge when it is destroyed before a click. An attackable unit
// takes precedence over the edge, and a null edge sends no move order.
void gGameState::OnCommandTargetSelected(double x, double y, gPathEdge* edge) {
    DestroyCancelBtn();
    Game().SetContextMenu(nullptr);
    gUnit* hero = LivingHero();
    if (!hero) return;

    auto* target = dynamic_cast<gUnit*>(Game().GetClickedActor());
    if (target && CanBeAttacked(*target)) {
        hero->SendMessage(MSG_KILLUNIT, target);
        Game().PlayAttackCursor(target);
    } else if (edge) {
        const Vec2 point = edge->GetClosestPoint(x, y);
        hero->SendMessage(MSG_GOTO, EdgePoint{point, edge});
        Game().PlayMoveCursor(point.x, point.y, edge->PerpendicularAxis.Angle());
    }
}

void gGameState::OnStunBtnClick() {
    AbandonAiming();
    ActivateHeroSkill();
}

void gGameState::ActivateHeroSkill() {
    const gUnit* hero = LivingHero();
    // The press is dropped, not kept for later, while the hero is dead, thrown or falling.
    if (!hero || hero->IsInState<UnitThrown>() || hero->IsInState<UnitFalling>()) return;
    if (gUnitSkill* skill = hero->GetFirstSkill()) {
        // An aimed skill has no cooldown yet, which leaves the button locked until the player has aimed.
        skill->Activate();
        ShowCooldown(*skill);
    }
}

void gGameState::NotifyGameStarted() {
    const gUnit* hero = Game().GetHero();
    const gUnitSkill* skill = hero ? hero->GetFirstSkill() : nullptr;
    if (skill && !skill->IsReady()) ShowCooldown(*skill);
}

// Goes by the hero's condition and not by the call itself: if the hero is neither dead nor
// deleted, its buttons come back. The health bar is hidden either way.
void gGameState::NotifyUnitDead(gUnit* unit) {
    if (unit != Game().GetHero()) return;
    HeroSelectionChanged(false);

    const bool bPresent = !unit->IsDeadOrDeleted();
    const mcHUDCls& hud = *Game().GetHUD();
    hud.heroHPBar->visible = false;
    hud.heroBtn->SetEnable(bPresent);
    hud.gotoBtn->visible = hud.gotoBtn->mouseEnabled = bPresent;
    hud.stunBtn->visible = bPresent;
    hud.stunBtn->SetEnable(bPresent);
    // Only the picking of a hero target is popped; another aim on top stays.
    if (IsPickingHeroTarget()) Game().GetStateMgr()->PopState();
}

// It covers the button that starts the order.
void gGameState::CreateCancelBtn() {
    if (m_cancelBtn) return;
    Sprite& layer = IGame::GetLayer(LAYER_GUI);
    m_cancelBtn = Library::Create<gButton>("btnCancelSmall");
    m_cancelBtn->name = "cancelOrder";
    // The two buttons need not share a parent, so the position is converted by way of global
    // coordinates.
    m_cancelBtn->SetPosition(layer.GlobalToLocal(Game().GetHUD()->gotoBtn->LocalToGlobal({})));
    m_cancelBtn->ClickCb = std::bind_front(&gGameState::OnCancelBtn, this);
    layer.AddChild(m_cancelBtn);
}

void gGameState::OnCancelBtn(gButton& /*button*/) {
    AbandonAiming();
}

void gGameState::DestroyCancelBtn() {
    if (!m_cancelBtn) return;
    m_cancelBtn->Destroy();
    m_cancelBtn->RemoveFromParent();
    m_cancelBtn.reset();
}
