#pragma once

#include "platform/display/SimpleButton.h"

// Switches all sound off or on. It shows "sound_on" as long as either the effects or the music can be heard.
class MuteButton : public SimpleButton {
public:
    explicit MuteButton(const ClipDef& definition);

private:
    void UpdateMuteBtn();
};
