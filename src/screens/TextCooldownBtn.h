#pragma once

#include <functional>

#include "platform/display/Clip.h"

// A button that can be locked for a cooldown, during which it shows the seconds left. It is usable exactly
// while mouseEnabled is set. Locked or not, it asks for its tooltip when the pointer comes to rest on it: its
// child "hitArea" always takes the mouse and passes the events up.
class TextCooldownBtn : public Clip {
public:
    static constexpr double TOOLTIPS_TIMER = 0.1;

    using Clip::Clip;

    std::function<void(TextCooldownBtn&)> ClickCb;
    std::function<void(TextCooldownBtn&)> CooldownFinishedCb;
    std::function<void(TextCooldownBtn&, bool bShow)> ShowTooltipsCb;

    // May be called again.
    void Initialize();
    void Destroy();
    // Does nothing while the button is locked.
    void Click();

    // Also ends a running cooldown, without its callback.
    void SetEnable(bool bEnabled);
    void StartCooldown(double seconds) { SetCooldown(0, seconds); }
    // With no time left the button is only locked, without a number, as it is while the hero's skill is
    // aimed.
    void SetCooldown(double elapsed, double seconds);
    // Moves a running cooldown on.
    void AddCooldown(double seconds);

private:
    bool IsCoolingDown() const { return m_timer < m_cooldownDuration; }
    void OnEnterFrame();
    void ShowTimeLeft();
    void CooldownDone();
    void ShowLook(std::string_view label);
    void RequestTooltip(bool bShow);

    double m_cooldownDuration = 1;
    double m_timer = 1;
    double m_tooltipsTimer = TOOLTIPS_TIMER;
    bool m_bMouseOver = false;
};
