#pragma once

#include "screens/mcGUI.h"

// The pause menu: resume, retry or quit, and the switches for sound and music. Making one pauses the battle.
class mcPauseMenuCls : public mcGUI {
public:
    mcPauseMenuCls();
    void Destroy() override;

    // Only when the battle is resumed.
    std::function<void()> ClosedCb;

private:
    void SetChoosing(bool bChoosing);
    void Confirm(const std::string& question, std::function<void()> leave);
    void Resume();
    void Close();
    void UpdateToggles();

    bool m_bChoosing = false;
    std::shared_ptr<DisplayObject> m_confirmation;
    std::shared_ptr<DisplayObject> m_ad;
};
