#pragma once

#include "screens/mcGUI.h"

// The three save slots, each with a summary of its game. A saved slot leads to the world map and an empty one
// to the choice of a hero. On the sponsoring portal a game can also be kept online.
class mcSaveSlotSelectCls : public mcGUI {
public:
    mcSaveSlotSelectCls();

private:
    Clip& Slot(int slot) const;
    void InitSlot(int slot);
    void OnSlotClick(int slot, const Event& event);
    void AddOnlineButtons();
    void OnLoadOnlineClick();
    void OnOnlineSlotPicked(const std::string& label, const std::string& content);
    void OnNewOnlineClick();

    // When the page has closed.
    static void ExitSlotSelect();
    static void StartOnlineSlotGame();
    static void NewOnlineSlotGame();
};
