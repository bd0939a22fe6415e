#pragma once

#include <string_view>

// Plays once, in the group of sounds that a pause does not hold.
void PlayInterfaceSound(std::string_view name);

bool AreSoundsMuted();
bool IsMusicMuted();

// Sets the volumes of effects, interface and music, and keeps the choice for the next run.
void SetMuted(bool bSounds, bool bMusic);
