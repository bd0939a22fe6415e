#pragma once

class gDataBank;
class SoundMgr;

// The four tower types, before any upgrade.
void AddBaseTowerDescs(gDataBank& bank);

// The limits on the sounds that a battle makes many of.
void AddBattleSoundGroups(SoundMgr& sounds);
