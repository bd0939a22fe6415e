#pragma once

#include <functional>

#include "platform/display/Clip.h"

class gGameData;

// The dialog in which the player picks three of the four spells.
class mcSpellSelectCls : public Clip {
public:
    mcSpellSelectCls();

    std::function<void()> CloseCb;

    void Initialize(gGameData& profile);
};
