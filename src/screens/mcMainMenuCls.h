#pragma once

#include "screens/mcGUI.h"

// The title page. While its title and buttons slam into place there is no music, and only the sponsor's link
// and the sound switch work.
class mcMainMenuCls : public mcGUI {
public:
    mcMainMenuCls() : mcGUI("mcMainMenu") {}
    void Initialize();

private:
    void SetReady(bool bReady);

    // When the page has closed.
    static void StartCampaign();
};
