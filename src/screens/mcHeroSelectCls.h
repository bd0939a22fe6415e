#pragma once

#include "screens/mcGUI.h"

// The choice among the three heroes, each of whom brings an aura. For a new game it leads on to the world
// map; as a switch from the upgrade screen it lies over that screen and returns to it. It saves nothing.
class mcHeroSelectCls : public mcGUI {
public:
    mcHeroSelectCls();

    // After a switch, chosen or cancelled, when the page has turned away.
    std::function<void()> CloseCb;

    void SetInGameSwitching(bool bSwitching) { m_bInGameSwitching = bSwitching; }

private:
    void Choose(const char* heroType, const char* aura);
    void LeaveFor(std::function<void()> openNext);
    void CloseSwitchHeroInGame();
    void OnInGameSwitchFinished();

    bool m_bInGameSwitching = false;
};
