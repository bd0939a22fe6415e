#pragma once

#include <string>

#include "core/SaveSlots.h"
#include "platform/Store.h"

// What the player is told when saves cannot be kept, in words that name what happened and what the game does
// about it. Each cause is told once: the folder's as the game starts, a file's as it is first read, and a
// failed write the first time that it fails so.
class SaveNotices {
public:
    SaveNotices() = delete;

    // Why the folder keeps no saves in this run; empty if it does.
    static std::string OfFolder(const SaveFolder& folder);
    // The same on one line, with the whole path of the place at fault, for a terminal.
    static std::string OnOneLine(const SaveFolder& folder);
    // What became of a slot's file that could not be used, and why one that was not read could not be;
    // empty for one that could.
    static std::string OfSlot(int slot, SaveSlots::LoadResult result, WriteFault cause = WriteFault::None);
    // The same for the file of the sound settings.
    static std::string OfSettings(Store::Trouble trouble, WriteFault cause = WriteFault::None);
    // The same for the record of whether the world map has offered the Bonus Honor by itself.
    static std::string OfBonusRecord(Store::Trouble trouble, WriteFault cause = WriteFault::None);
    // The same for the record that the first start's repair of the slots has run, told only if it was
    // damaged: the repair then counts as done.
    static std::string OfRepairRecord(Store::Trouble trouble);
    // What a failed save of the player's game is told as.
    static constexpr const char* YOUR_GAME = "Your game";
    // A write that failed while the game ran: `what` is YOUR_GAME or the like. `bLeftAlone` for one that
    // could not read what the player made of the file, which it then leaves alone for the run.
    static std::string OfFailedWrite(const std::string& what, WriteFault fault, bool bLeftAlone = false);
    static std::string OfFailedDeletion(WriteFault fault, bool bLeftAlone = false);

    // Shows why the folder keeps no saves, once in a run.
    static void ShowFolderTrouble();
    // Shows a failed write if it is the first of `what` for its cause in the run.
    static void ShowFailedWrite(const std::string& what, WriteFault fault, bool bLeftAlone = false);
    static void ShowFailedDeletion(WriteFault fault, bool bLeftAlone = false);
};
