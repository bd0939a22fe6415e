#pragma once

#include "platform/Store.h"

class gGameData;

// The three local save slots, each a store that holds one SaveRecord. No operation loses a file: a damaged
// one is kept, as it was found, under another name, or left where it is if it cannot be moved; one that may
// not be read, or could not be read this time, is left alone; and a write that the disk refuses leaves the
// old one whole. Telling the player is up to the caller.
class SaveSlots {
public:
    SaveSlots() = delete;

    enum class LoadResult {
        Loaded,
        Empty,
        Damaged,             // and its file set aside
        DamagedLeftInPlace,  // and its file could not be moved, so that no save can replace it
        Unreadable,          // its file may not be read, and was left alone; no save replaces it either
        NotRead,             // its file could not be read this time, for WhyNotRead, and is left alone alike
    };

    // Changes the profile only if the slot holds a sound one. A slot that is neither is reported once, and is
    // Empty afterwards.
    static LoadResult Load(int slot, gGameData& profile);
    static WriteFault WhyNotRead(int slot);
    // Whether this run writes nothing over the slot's file, as it could not be read, or a save could not read
    // what the player made of it.
    static bool IsLeftAlone(int slot);
    // What became of a slot's file that this run has read and not yet reported, once, as Load would; Empty if
    // there is nothing to report, or if the slot has not been read yet, which this does not do.
    static LoadResult TakeTroubleOfReadSlot(int slot);

    // Both give what kept the slot from being written, if anything did.
    [[nodiscard]] static WriteFault Save(const gGameData& profile);
    [[nodiscard]] static WriteFault Clear(int slot);

    // On the first start on a machine, every slot that was ever written counts as used again.
    static void RepairOnce();
    // What became of the repair's own record, if it could not be used, since this was last asked: told to
    // the player only if it was damaged.
    static Store::Trouble TakeRepairTrouble();
};
