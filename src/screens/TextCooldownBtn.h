#pragma once

#include <functional>

#include "platform/display/Clip.h"

// A button that can be locked for a cooldown, during which it shows the seconds left. It is usable exactly
// while mouseEnabled is set.
class TextCooldownBtn : public Clip {
public:
    using Clip::Clip;

    std::function<void(TextCooldownBtn&)> ClickCb;
    std::function<void(TextCooldownBtn&)> CooldownFinishedCb;

    // May be called again.
    void Initialize();
    void Destroy();
    // Does nothing while the button is locked.
    void Click();

    // Also ends a running cooldown, without its callback.
    void SetEnable(bool bEnabled);
    void StartCooldown(double seconds) { SetCooldown(0, seconds); }
    void SetCooldown(double elapsed, double seconds);
    // Moves a running cooldown on.
    void AddCooldown(double seconds);
};
