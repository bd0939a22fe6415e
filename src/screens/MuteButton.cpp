/*
 * A click reads the wanted state from the label shown, sets it, and then takes the label from the
 * volumes.
 */
#include "screens/MuteButton.h"

#include "platform/display/Library.h"
#include "screens/InterfaceSounds.h"

namespace {

const ClipClass<MuteButton> registration("MuteButton");

}  // namespace

MuteButton::MuteButton(const ClipDef& definition) : SimpleButton(definition) {
    AddListener(EventType::Click, *this, [this](Event&) {
        // With only the music muted, the first click silences the effects too.
        const bool bMute = CurrentLabel() == "sound_on";
        SetMuted(bMute, bMute);
        UpdateMuteBtn();
    });
    UpdateMuteBtn();
}

void MuteButton::UpdateMuteBtn() {
    GotoAndStop(AreSoundsMuted() && IsMusicMuted() ? "sound_off" : "sound_on");
}
