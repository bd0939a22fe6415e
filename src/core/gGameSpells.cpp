// The HUD's commands: the spells, from button to cast, the hero's button and the bestiary.

#include <algorithm>
#include <utility>

#include "core/DialogMgr.h"
#include "core/IGame.h"
#include "core/gActorMgr.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "giants/gLimbNode.h"
#include "krenn/vrStateMgr.h"
#include "platform/display/Library.h"
#include "screens/TextCooldownBtn.h"
#include "screens/gButton.h"
#include "screens/mcBestiaryCls.h"
#include "screens/mcHUDCls.h"
#include "screens/mcSpellSelectCls.h"
#include "towers/gGameState.h"
#include "towers/gLightningSpell.h"
#include "towers/gMeteorSpell.h"
#include "towers/gSelectMeteorTgt.h"
#include "towers/gSelectTargetArea.h"
#include "towers/gSelectUnitTarget.h"
#include "towers/gWindSpellState.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "units/gUnitSkill.h"
#include "units/gUnitStatsModifier.h"
#include "world/gLevelDesc.h"

namespace {

// Takes a spell from its HUD button to its effect, and serves the hero's button and the bestiary.
// InitSpellBtns shows the spells on offer and ties each button to its click method, which calls
// BeginAiming to put a targeting state over the base state and a cancel button at the spell's. For
// meteor, lightning and berserk the state's callback casts the spell, removes the cancel button
// and starts the cooldown, so an aim that is cancelled costs nothing. The dialogs opened here
// pause the battle and give the pause up through the dialog manager.
constexpr std::size_t NUM_SPELL_SLOTS = 3;
constexpr double BERSERK_FIRE_GAP = 3;

// Berserk is a set of modifiers that last the given seconds. With a multiplier of 0.5,
// AttackCooldown gets -0.5, and a unit that is not melee also gets +0.5 on ProjectileSpeed. The
// fire belongs to the first modifier alone, so a ranged unit does not burn twice.
void InflictBerserk(gUnit& unit, double seconds) {
    const auto fire = Library::Create("mcBerserkFire");
    IGame::GetLayer(LAYER_FOREGROUND).AddChildAt(fire, 0);
    IGame::GetInstance()->AddToSortList(*fire);

    gUnitStatsModifier frenzy(seconds, UnitStat::AttackCooldown, -BERSERK_MULTIPLIER);
    frenzy.m_Sprite = fire;
    // The fire sits above the HP bar: a bar at -40 and a fire 20 high give -40 - 20 - 3 = -63,
    // relative to the feet.
    frenzy.SpriteY = unit.GetHPBarY() - fire->Height() - BERSERK_FIRE_GAP;
    fire->SetPosition(unit.GetFeet() + Vec2{0, frenzy.SpriteY});
    fire->Depth = fire->y;
    // frenzy is given away here, so its SpriteY had to be read before.
    unit.AddStatsModifier(std::move(frenzy));
    if (!unit.IsMelee()) unit.AddStatsModifier({seconds, UnitStat::ProjectileSpeed, BERSERK_MULTIPLIER});
}

// The grid hands over every unit of the cells that the circle touches.
void InflictBerserkInArea(gUnit& unit, Vec2 centre, double radiusSq, double seconds) {
    // Squares are compared to spare a root, and the rim counts as inside: with a radius of 50, a
    // unit 30 across and 40 down gives 2500 <= 2500.
    if (unit.GetParty() == PARTY_PLAYER && !unit.IsDead() &&
        unit.GetWorldPos().SqDistance(centre) <= radiusSq)
        InflictBerserk(unit, seconds);
}

}  // namespace

// The player's own choice of spells counts only on a level that lists exactly three; any other
// level offers its own list.
bool gGame::HasSpellLoadout() const {
    return m_levelDesc->Spells.size() == NUM_SPELL_SLOTS;
}

void gGame::InitSpellBtns() {
    // No level lists lightning: it is to be had only in exchange for another spell.
    std::vector<std::string> offered = HasSpellLoadout() ? m_gameData->Spells : m_levelDesc->Spells;
    // On a level with meteor, wind and berserk, a choice of meteor, wind and lightning stays
    // whole. On one that lists no wind, wind would be dropped.
    std::erase_if(offered, [this](const std::string& spell) {
        return spell != SPELL_LIGHTNING && std::ranges::count(m_levelDesc->Spells, spell) == 0;
    });
    m_hud->InitSpellBtns(offered);

    // The callbacks stored in a button outlive this call, so they capture by value; arm itself may
    // use references to the locals.
    const auto arm = [&](const char* spell, TextCooldownBtn* button, void (gGame::*onClick)()) {
        button->ClickCb = [this, onClick](auto&&...) { (this->*onClick)(); };
        button->CooldownFinishedCb = [this, button](auto&&...) { OnSpellReady(*button); };
        button->Initialize();
        // The button stays disabled until StartSpellCooldowns gives it a cooldown to finish.
        button->SetEnable(false);
        // All four buttons are set up, but visibility marks the spells on offer, and the cooldown
        // methods go by it.
        button->visible = std::ranges::count(offered, spell) > 0;
    };
    arm(SPELL_METEOR, m_hud->meteorBtn, &gGame::OnMeteorClick);
    arm(SPELL_LIGHTNING, m_hud->lightningBtn, &gGame::OnLightningClick);
    arm(SPELL_WIND, m_hud->windBtn, &gGame::OnWindClick);
    arm(SPELL_BERSERK, m_hud->berserkBtn, &gGame::OnBerserkClick);
}

void gGame::OpenSpellSelect() {
    SetPause(true);
    const auto dialog = std::make_shared<mcSpellSelectCls>();
    dialog->CloseCb = [this](auto&&...) { OnSpellSelectClosed(); };
    dialog->Initialize(*m_gameData);
    dialog->SetPosition(SCREEN_HWIDTH, SCREEN_HHEIGHT);
    IGame::GetLayer(LAYER_GUI).AddChild(dialog);
    m_dialogMgr->HoldFor(dialog);
}

void gGame::OnSpellSelectClosed() {
    if (m_bMapLoaded) {
        // This disables the buttons again, so in a battle under way the cooldowns must start after
        // it.
        InitSpellBtns();
        // The first wave can be called by key while the dialog is open.
        if (IsGameStarted()) StartSpellCooldowns();
    }
    m_dialogMgr->HandOverPause();
}

void gGame::StartSpellCooldowns() {
    const auto start = [](TextCooldownBtn* button, double seconds) {
        if (button->visible) button->StartCooldown(seconds);
    };
    start(m_hud->windBtn, m_gameData->WindCooldown);
    start(m_hud->meteorBtn, m_gameData->MeteorCooldown);
    start(m_hud->berserkBtn, m_gameData->BerserkCooldown);
    start(m_hud->lightningBtn, LIGHTNING_COOLDOWN);
}

void gGame::AddSpellCooldown(double seconds) {
    for (TextCooldownBtn* button :
         {m_hud->windBtn, m_hud->meteorBtn, m_hud->berserkBtn, m_hud->lightningBtn}) {
        if (button->visible) button->AddCooldown(seconds);
    }
    gUnitSkill* skill = m_hero && !m_hero->IsDead() ? m_hero->GetFirstSkill() : nullptr;
    if (skill && m_hud->stunBtn->visible) {
        // The skill and its button keep separate timers; both get the same seconds so that they
        // stay in step.
        skill->AddCooldown(seconds);
        m_hud->stunBtn->AddCooldown(seconds);
    }
}

void gGame::OnSpellReady(TextCooldownBtn& button) {
    if (m_bGameOver) return;
    const auto shine = Library::Create<Clip>("mcSpellButtonShine");
    shine->SetPosition(button.LocalToGlobal({}));
    // The shine lies over the button and must let clicks through to it.
    shine->mouseEnabled = shine->mouseChildren = false;
    IGame::GetLayer(LAYER_GUI).AddChild(shine);
    m_soundMgr->PlayOnce("spell_ready");

    if (&button == m_hud->windBtn) {
        // The second tutorial is tried only if the first did not open, so one ready spell opens
        // one tutorial at most.
        if (!gUtil::OpenTutorial("sprWindTut")) gUtil::OpenTutorial("sprFallingTut");
    } else if (&button == m_hud->meteorBtn) {
        if (!gUtil::OpenTutorial("sprMeteorTut")) gUtil::OpenTutorial("sprMeteorWeakPointTut");
    } else if (&button == m_hud->berserkBtn) {
        gUtil::OpenTutorial("sprBerserkTut");
    }
}

// One pop is enough, since BeginAiming clears the previous aim before it adds its own. With no aim
// under way this changes nothing.
void gGame::CancelAiming() {
    if (!IsBaseStateOnTop()) m_stateMgr->PopState();
    DestroyCancelSpellBtn();
}

void gGame::BeginAiming(std::shared_ptr<vrState> state, const TextCooldownBtn& button) {
    SetContextMenu(nullptr);
    // The old aim must go before the new state is added; afterwards this would pop the new one.
    CancelAiming();
    m_stateMgr->AddState(std::move(state));
    CreateCancelSpellBtn(button.LocalToGlobal({}));
}

void gGame::CreateCancelSpellBtn(Vec2 position) {
    m_cancelSpellBtn = Library::Create<gButton>("btnCancelSpell");
    m_cancelSpellBtn->SetPosition(position);
    m_cancelSpellBtn->ClickCb = [this](gButton&) { OnCancelSpellBtnClick(); };
    IGame::GetLayer(LAYER_GUI).AddChild(m_cancelSpellBtn);
}

void gGame::OnCancelSpellBtnClick() {
    CancelAiming();
}

void gGame::DestroyCancelSpellBtn() {
    if (!m_cancelSpellBtn) return;
    m_cancelSpellBtn->Destroy();
    // The member is null before the button leaves the display, and the temporary pointer keeps the
    // button alive during the call.
    std::exchange(m_cancelSpellBtn, nullptr)->RemoveFromParent();
}

void gGame::OnMeteorClick() {
    const auto state = std::make_shared<gSelectMeteorTgt>();
    // The state manager shares the state, which is set up only after it has been added; the local
    // pointer keeps it at hand for that.
    BeginAiming(state, *m_hud->meteorBtn);
    state->InitSelectEdge(Library::Create<vrMovie>("mcCursorSpell"));
    state->SelectedCb = [this](gSelectEdgeState&, double x, double y, gPathEdge* edge) {
        // A pick without an edge casts nothing and leaves the cooldown and the cancel button
        // alone.
        if (edge) OnSpellTgtSelected({x, y}, edge);
    };
}

void gGame::OnWindClick() {
    const auto state = std::make_shared<gWindSpellState>();
    BeginAiming(state, *m_hud->windBtn);
    state->Initialize();
    state->FinishedCB = [this] { OnWindSpellFinished(); };
}

// The wind's own state starts the cooldown once a stroke has been drawn.
void gGame::OnWindSpellFinished() {
    DestroyCancelSpellBtn();
}

void gGame::OnBerserkClick() {
    const auto state = std::make_shared<gSelectTargetArea>();
    BeginAiming(state, *m_hud->berserkBtn);
    state->Initialize();
    // The same radius picks the units in OnBerserkTgtSelected, so the area aimed with is the area
    // hit.
    state->SetRadius(BERSERK_RADIUS);
    state->SelectedCb = [this](double x, double y) { OnBerserkTgtSelected({x, y}); };
}

void gGame::OnLightningClick() {
    const auto state = std::make_shared<gSelectUnitTarget>();
    BeginAiming(state, *m_hud->lightningBtn);
    state->InitSelectUnitTarget();
    state->SelectedCb = [this](gUnit* target, gSelectUnitTarget&) { OnSpellUnitTgtSelected(target); };
}

void gGame::OnSpellTgtSelected(Vec2 point, gPathEdge* edge) {
    // A meteor aimed at a giant's body is told which limb it falls on; on other edges the limb is
    // null.
    gLimb* limb = edge->IsLimbEdge() ? gLimbNode::LimbOf(edge->Node1) : nullptr;
    m_actorMgr->Spawn<gMeteorSpell>().InitSpell(point.x, point.y, limb);
    DestroyCancelSpellBtn();
    m_hud->meteorBtn->StartCooldown(m_gameData->MeteorCooldown);
}

void gGame::OnSpellUnitTgtSelected(gUnit* target) {
    m_actorMgr->Spawn<gLightningSpell>().InitLightning(target);
    DestroyCancelSpellBtn();
    m_hud->lightningBtn->StartCooldown(LIGHTNING_COOLDOWN);
}

void gGame::OnBerserkTgtSelected(Vec2 centre) {
    DestroyCancelSpellBtn();
    m_hud->berserkBtn->StartCooldown(m_gameData->BerserkCooldown);
    const double radiusSq = BERSERK_RADIUS * BERSERK_RADIUS;
    m_unitMgr->QueryAround(centre, BERSERK_RADIUS, [&](gUnit& unit) {
        InflictBerserkInArea(unit, centre, radiusSq, m_gameData->BerserkDuration);
    });
    // One sound for the cast, however many units it reached, even none.
    m_soundMgr->PlayOnce("berserk");
}

void gGame::OnHeroBtnClick() {
    if (!m_hero) return;
    // The aim ends first, so the base state is on top again when it hears of the new selection.
    CancelAiming();
    SelectUnit(m_hero);
    m_gameState->HeroSelectionChanged(true);
}

void gGame::OnHeroBtnDblClick() {
    // The scroll is the offset that brings the hero to the middle: with half a screen of 400 by
    // 300 and the hero at (1000, 700), it is (-600, -400).
    if (m_hero) m_camera.SetScroll(Vec2{SCREEN_HWIDTH, SCREEN_HHEIGHT} - m_hero->GetWorldPos());
}

void gGame::OnBestiaryClick() {
    SetPause(true);
    const auto bestiary = IGame::GetLayer(LAYER_GUI).AddNew<mcBestiaryCls>();
    bestiary->SetPosition(SCREEN_HWIDTH, SCREEN_HHEIGHT);
    bestiary->CloseCb = [this](auto&&...) { OnBestiaryClosed(); };
    m_dialogMgr->HoldFor(bestiary);
}

void gGame::OnBestiaryClosed() {
    m_dialogMgr->HandOverPause();
}
