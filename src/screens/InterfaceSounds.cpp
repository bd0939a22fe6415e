/*
 * Passes interface sounds and mute choices to the sound manager, whose volumes are themselves the
 * mute state.
 */
#include "screens/InterfaceSounds.h"

#include "core/IGame.h"
#include "engine/SoundMgr.h"

void PlayInterfaceSound(std::string_view name) {
    SoundMgr::GetInstance().PlayOnce2(name, SoundMgr::GROUP_GUI);
}

bool AreSoundsMuted() {
    // Speaks for the interface group too, as SetMuted gives both the same volume.
    return SoundMgr::GetInstance().GetVolume(SoundMgr::GROUP_SFX) == 0;
}

bool IsMusicMuted() {
    return SoundMgr::GetInstance().GetVolume(SoundMgr::GROUP_MUSIC) == 0;
}

void SetMuted(bool bSounds, bool bMusic) {
    SoundMgr& sounds = SoundMgr::GetInstance();
    // Unmuting sets full volume, whatever it was before.
    sounds.SetVolume2(bSounds ? 0 : 1, SoundMgr::GROUP_SFX);
    sounds.SetVolume2(bSounds ? 0 : 1, SoundMgr::GROUP_GUI);
    sounds.SetVolume2(bMusic ? 0 : 1, SoundMgr::GROUP_MUSIC);
    IGame::SaveGameSettings({.MuteSounds = bSounds, .MuteMusic = bMusic});
}
