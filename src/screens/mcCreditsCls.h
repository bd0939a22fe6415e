#pragma once

#include "screens/mcGUI.h"

// Says what the game is made with, and leads back to the main menu.
class mcCreditsCls : public mcGUI {
public:
    mcCreditsCls();

private:
    // When the page has closed.
    static void ExitCredits();
};
