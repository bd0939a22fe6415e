#pragma once

class gGameData;

// The three local save slots, each a store that holds one SaveRecord. No operation loses a file: a damaged
// one is kept under another name, and a write that the disk refuses leaves the old one whole. Telling the
// player is up to the caller.
class SaveSlots {
public:
    SaveSlots() = delete;

    enum class LoadResult { Loaded, Empty, Damaged };

    // Changes the profile only if the slot holds a sound one. A slot is Damaged once, and Empty afterwards.
    static LoadResult Load(int slot, gGameData& profile);

    // Both give false if the disk refused.
    [[nodiscard]] static bool Save(const gGameData& profile);
    [[nodiscard]] static bool Clear(int slot);

    // On the first start on a machine, every slot that was ever written counts as used again.
    static void RepairOnce();
};
