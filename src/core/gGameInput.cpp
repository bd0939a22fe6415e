// The mouse and the keyboard in battle. The input states decide what a click means; this decides who is told
// of what, and when.

#include "core/IGame.h"
#include "core/Picking.h"
#include "core/gGame.h"
#include "krenn/vrStateMgr.h"
#include "platform/BuildSettings.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "towers/gGameState.h"
#include "towers/gTower.h"
#include "towers/gTowerSpot.h"
#include "units/gUnit.h"
#include "units/gUnitSkill.h"
#include "world/gEnemyMgr.h"
#include "world/gMinimap.h"

namespace {

// What the battle takes of its input. Paused, it follows neither the pointer nor the scroll keys, and takes
// no press or release. Once it is over the result screen on top has the input: the battle behind picks
// nothing under the pointer, takes no press or release, delivers no click still held back and obeys no key
// but the scroll keys.
bool TakesMoves(const gGame& game) {
    return !game.IsPaused();
}
bool TakesButtons(const gGame& game) {
    return !game.IsPaused() && !game.IsGameOver();
}
bool TakesCommands(const gGame& game) {
    return !game.IsGameOver();
}

// W, A, S or D, which the arrow keys also stand for; 0 for any other key.
char ScrollKey(const Event& event) {
    switch (event.key) {
    case Key::Up: return 'W';
    case Key::Left: return 'A';
    case Key::Down: return 'S';
    case Key::Right: return 'D';
    default:
        return std::string_view("WASD").find(event.character) != std::string_view::npos ? event.character
                                                                                        : '\0';
    }
}

// 1 in the zone at the start of an axis of the view, -1 in the zone at its end.
double EdgeDirection(double pointer, double viewSize) {
    if (pointer < 0 || pointer > viewSize) return 0;
    if (pointer >= viewSize - SCROLL_AREA) return -1;
    return pointer <= SCROLL_AREA ? 1 : 0;
}

bool IsOnBattlefield(const DisplayObject& target, Vec2 point) {
    for (const DisplayObject* object = &target; object; object = object->Parent()) {
        if (dynamic_cast<const SimpleButton*>(object)) return false;
    }
    return point.y <= GAMESCREEN_HEIGHT;
}
bool IsOnBattlefield(const Event& event) {
    return IsOnBattlefield(*event.target, event.stagePos);
}

// A button, a menu's or any other, or something of the HUD, a dialog or a screen over the battle.
bool IsControl(const DisplayObject& target) {
    const Sprite& gui = IGame::GetLayer(LAYER_GUI);
    for (const DisplayObject* object = &target; object; object = object->Parent()) {
        if (object == &gui || dynamic_cast<const SimpleButton*>(object)) return true;
    }
    return false;
}

bool OpensAMenu(const gActor* actor) {
    return dynamic_cast<const gTower*>(actor) || dynamic_cast<const gTowerSpot*>(actor);
}

gActor* UnlessGone(gActor* actor) {
    return actor && !actor->bDelete ? actor : nullptr;
}

// The press of the release being told began on the battlefield, not on a control over it (the minimap, the
// HUD, a dialog, a menu's button). A press on the minimap never reaches the battle, so the stage is asked.
bool PressBeganOnBattlefield() {
    const DisplayObject* pressed = Stage::Get().PressTarget();
    return pressed && !IsControl(*pressed) && IsOnBattlefield(*pressed, Stage::Get().PressPoint());
}

}  // namespace

void gGame::ListenToInput() {
    const auto listen = [this](EventType type, void (gGame::*handler)(const Event&)) {
        Stage::Get().AddListener(type, m_battleLifetime,
                                 [this, handler](Event& event) { (this->*handler)(event); });
    };
    listen(EventType::MouseMove, &gGame::OnMouseMove);
    // The control that started the battle may lie in a scroll zone.
    m_bEdgeScrollArmed = false;
    listen(EventType::MouseDown, &gGame::OnMouseDown);
    listen(EventType::MouseUp, &gGame::OnMouseUp);
    listen(EventType::KeyDown, &gGame::OnKeyDown);
    listen(EventType::KeyUp, &gGame::OnKeyUp);
    listen(EventType::MouseLeave, &gGame::OnMouseOut);
    listen(EventType::ViewMoved, &gGame::OnViewMoved);
    // Another window gets the releases of the keys that are down.
    Stage::Get().AddListener(EventType::FocusLost, m_battleLifetime, [this](Event&) { m_keys.clear(); });
    m_bMouseOut = false;
}

gActor* gGame::GetActorUnderMouse() const {
    return UnlessGone(m_mouseOverActor);
}

gActor* gGame::GetClickedActor() const {
    return UnlessGone(m_clicks.GetClickedActor());
}

bool gGame::IsCommandUnderWay() const {
    if (!m_bMapLoaded) return false;
    return Stage::Get().IsMouseDown() || m_clicks.IsPending() || m_contextMenu || !IsBaseStateOnTop();
}

bool gGame::IsBaseStateOnTop() const {
    return m_stateMgr->GetCurState() == m_gameState.get();
}

void gGame::UpdateInput() {
    gActor* previous = m_mouseOverActor;
    m_mouseOverActor = TakesCommands(*this) ? UnlessGone(PickActor(Stage::Get().Mouse())) : nullptr;
    if (m_mouseOverActor != previous) {
        if (previous && !previous->IsDestroyed()) previous->OnMouseLeave();
        if (m_mouseOverActor && IsBaseStateOnTop()) m_mouseOverActor->OnMouseOver();
    }
    if (!m_bMouseOut) CheckScreenScroll();
}

// A pointer left in a scroll zone on a control, a menu's button or a dialog's, must not carry the field away
// once the control is gone: the edges scroll only after the pointer has moved over the battlefield.
void gGame::CheckScreenScroll() {
    const Vec2 pointer = Stage::Get().Mouse();
    if (IsControl(Stage::Get().MouseTargetAt(pointer))) m_bEdgeScrollArmed = false;
    Vec2 direction;
    if (m_bEdgeScrollArmed && m_mouseIdleTimer <= 0 && pointer.y <= GAMESCREEN_HEIGHT) {
        direction = {EdgeDirection(pointer.x, SCREEN_WIDTH), EdgeDirection(pointer.y, GAMESCREEN_HEIGHT)};
    }
    if (!direction.IsZero() &&
        (m_hud->meteorBtn->HitTestBox(pointer) || m_minimapPanel->HitTestBox(pointer))) {
        direction = {};
    }

    const auto isHeld = [this](char key) { return m_keys.find(key) != std::string::npos; };
    if (isHeld('A')) direction.x = 1;
    if (isHeld('D')) direction.x = -1;
    if (isHeld('W')) direction.y = 1;
    if (isHeld('S')) direction.y = -1;
    m_camera.Steer(direction);
}

void gGame::OnMouseMove(const Event& event) {
    m_bMouseOut = false;
    m_bEdgeScrollArmed = !IsControl(*event.target);
    if (!TakesMoves(*this)) return;
    m_stateMgr->OnMouseMove(event.stagePos.x, event.stagePos.y);
    m_mouseIdleTimer = MOUSE_IDLE_TIMER;
}

void gGame::OnMouseDown(const Event& event) {
    // Towers and spots are controls too: their menus open around the pointer.
    if (IsControl(*event.target) || OpensAMenu(GetActorUnderMouse())) m_bEdgeScrollArmed = false;
    m_fieldPress = GlobalToWorldPoint(event.stagePos);
    if (!TakesButtons(*this)) return;
    m_clicks.Press();
    if (IsOnBattlefield(event)) {
        m_stateMgr->OnMouseDown(event.stagePos.x, event.stagePos.y);
        if (m_stateMgr->GetCurState()->FollowsDrags()) Stage::Get().ClaimDrag();
    }
}

void gGame::OnMouseUp(const Event& event) {
    if (!TakesButtons(*this)) {
        m_clicks.IgnoreRelease();
        return;
    }
    // A stroke that ends over a button ends all the same, and the button is not pressed. Otherwise the field
    // takes only a press and a release on it, and a tower or a spot opens its menu only for a click that
    // began on it: no drag ends in a click on a control that it did not start on.
    const bool bEndsAStroke = Stage::Get().EndsADrag() && event.stagePos.y <= GAMESCREEN_HEIGHT;
    const bool bClicksField = IsOnBattlefield(event) && PressBeganOnBattlefield();
    const std::optional<Vec2> fieldPoint =
        bClicksField || bEndsAStroke ? std::optional(event.stagePos) : std::nullopt;
    gActor* clicked = PickActor(event.stagePos);
    if (IsBaseStateOnTop() && OpensAMenu(clicked) && !IsDrawnAt(*clicked, WorldToGlobalPoint(m_fieldPress)))
        clicked = nullptr;
    m_clicks.Release(
        clicked, m_battleLifetime, [this, fieldPoint] { RespondMouseClick(fieldPoint); },
        [&] { OnDoubleClick(event, fieldPoint); });
}

void gGame::OnDoubleClick(const Event& release, std::optional<Vec2> fieldPoint) {
    if (m_hud->heroBtn->Contains(*release.target)) {
        OnHeroBtnDblClick();
    } else {
        RespondMouseClick(fieldPoint);
    }
}

void gGame::RespondMouseClick(std::optional<Vec2> fieldPoint) {
    if (fieldPoint && TakesCommands(*this)) m_stateMgr->OnMouseUp(fieldPoint->x, fieldPoint->y);
}

// The window has changed its size or mode, and the pointer rests over another point of the game, or at
// another place in the window: an edge that it now lies in scrolls only once the player moves it, as after a
// control.
void gGame::OnViewMoved(const Event& event) {
    m_bEdgeScrollArmed = false;
    if (TakesMoves(*this)) m_stateMgr->OnMouseMove(event.stagePos.x, event.stagePos.y);
}

void gGame::OnMouseOut(const Event& /*event*/) {
    m_bMouseOut = true;
}

void gGame::OnKeyDown(const Event& event) {
    const char key = ScrollKey(event);
    if (key && TakesMoves(*this) && m_keys.find(key) == std::string::npos) m_keys += key;
}

void gGame::OnKeyUp(const Event& event) {
    if (const char key = ScrollKey(event)) {
        std::erase(m_keys, key);
        return;
    }
    // The result screens have keys of their own.
    if (!TakesCommands(*this)) return;

    const bool bHeroLives = m_hero && !m_hero->IsDead();
    if (event.character == 'E') {
        m_enemyMgr->CallNextWave();
    } else if (event.character >= '1' && event.character <= '3') {
        TextCooldownBtn* button = m_hud->GetSpellBtn(event.character - '1');
        if (button && button->visible) button->Click();
    } else if (event.character == '4') {
        if (bHeroLives) OnHeroBtnClick();
    } else if (event.character == '5') {
        const gUnitSkill* skill = bHeroLives ? m_hero->GetFirstSkill() : nullptr;
        if (skill && skill->IsReady() && m_hud->stunBtn->mouseEnabled) m_gameState->ActivateHeroSkill();
    } else if (event.key == Key::Escape) {
        CancelAiming();
    } else if (event.key == Key::Space) {
        gMinimap::OpenPauseMenu();
    } else if (event.character == 'B') {
        if (!m_bPaused) OnBestiaryClick();
    } else if (!BuildSettings::Get().PUBLIC_BUILD) {
        OnDebugKey(event);
    }
}
