/*
 * Runs a button that locks for a cooldown counted frame by frame. A cooldown is running while
 * m_timer is below m_cooldownDuration; SetEnable makes the two equal and so ends it. Each unpaused
 * frame goes through AddCooldown, which either redraws the seconds or unlocks the button and
 * reports it. Initialize has to run first, since it adds the listeners for the mouse and the
 * frames.
 */
#include "screens/TextCooldownBtn.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "platform/Numbers.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "screens/InterfaceSounds.h"

namespace {

const ClipClass<TextCooldownBtn> registration("TextCooldownBtn");

}  // namespace

void TextCooldownBtn::Initialize() {
    if (!IsCoolingDown()) Child("txtTimer").visible = false;
    useHandCursor = mouseEnabled;

    AddListener(EventType::MouseDown, *this, [this](Event&) {
        ShowLook("down");
        RequestTooltip(false);
    });
    AddListener(EventType::Click, *this, [this](Event&) {
        ShowLook("hover");
        Click();
    });
    AddListener(EventType::MouseMove, *this, [this](Event&) {
        ShowLook("hover");
        m_bMouseOver = true;
        // Each move restarts the wait, so the tooltip is asked for after 0.1 s of stillness, and
        // again after a later move.
        m_tooltipsTimer = TOOLTIPS_TIMER;
    });
    AddListener(EventType::MouseOut, *this, [this](Event&) {
        ShowLook("normal");
        m_bMouseOver = false;
        RequestTooltip(false);
    });
    AddListener(EventType::MouseOver, *this, [this](Event&) {
        if (mouseEnabled) PlayInterfaceSound("button_hover");
    });
    Stage::Get().AddListener(EventType::EnterFrame, *this, [this](Event&) { OnEnterFrame(); });
}

void TextCooldownBtn::Destroy() {
    ClickCb = CooldownFinishedCb = nullptr;
    ShowTooltipsCb = nullptr;
    EndSubscriptions();
}

void TextCooldownBtn::Click() {
    if (!mouseEnabled) return;
    // Called through a copy, since the callback may clear or replace ClickCb while it runs, as
    // Destroy does.
    if (const auto clickCb = ClickCb) clickCb(*this);
    SoundMgr::GetInstance().PlayOnce("button_click");
}

void TextCooldownBtn::SetEnable(bool bEnabled) {
    useHandCursor = mouseEnabled = bEnabled;
    m_timer = m_cooldownDuration;
    GotoAndStop(bEnabled ? "normal" : "disabled");
    if (bEnabled) Child("txtTimer").visible = false;
}

void TextCooldownBtn::SetCooldown(double elapsed, double seconds) {
    m_cooldownDuration = seconds;
    SetEnable(false);
    Child("txtTimer").visible = false;
    // The timer is still at the full duration here, so no frame will unlock the button; that takes
    // a call of SetEnable.
    if (elapsed >= seconds) return;
    // Must follow SetEnable, which overwrites the timer. With 3 of 10 seconds elapsed, the button
    // shows 7.
    m_timer = elapsed;
    ShowTimeLeft();
}

void TextCooldownBtn::AddCooldown(double seconds) {
    if (!IsCoolingDown()) return;
    m_timer += seconds;
    IsCoolingDown() ? ShowTimeLeft() : CooldownDone();
}

void TextCooldownBtn::CooldownDone() {
    SetEnable(true);
    if (const auto finishedCb = CooldownFinishedCb) finishedCb(*this);
}

void TextCooldownBtn::OnEnterFrame() {
    // A pause holds the cooldown but not the wait for the tooltip below.
    if (!IGame::Game()->IsPaused()) AddCooldown(Time::fixedDeltaTime);
    if (m_bMouseOver && m_tooltipsTimer > 0) {
        m_tooltipsTimer -= Time::fixedDeltaTime;
        if (m_tooltipsTimer <= 0) RequestTooltip(true);
    }
}

void TextCooldownBtn::ShowTimeLeft() {
    auto& text = Child<TextField>("txtTimer");
    // Rounded up, so 0.2 s left reads 1 and a running cooldown does not show 0.
    text.SetText(std::to_string(ToInt(std::ceil(m_cooldownDuration - m_timer))));
    text.visible = true;
}

void TextCooldownBtn::ShowLook(std::string_view label) {
    if (mouseEnabled) GotoAndStop(label);
}

void TextCooldownBtn::RequestTooltip(bool bShow) {
    if (const auto tooltipsCb = ShowTooltipsCb) tooltipsCb(*this, bShow);
}
