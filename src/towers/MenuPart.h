#pragma once

#include "platform/Rect.h"

// A thing that a menu shows, where it stands when the menu is fully open. The ring that the menu's buttons
// stand on is round.
struct MenuPart {
    Rect area;
    bool bRing = false;
};
