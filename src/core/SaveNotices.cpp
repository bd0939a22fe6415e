/*
 * Builds the notices that tell a player why something could not be saved, read or deleted, and
 * shows some of them in a popup. The public Of... functions map a fault or trouble to a text whose
 * line breaks are set by hand, and an empty string means that there is nothing to tell. Shared
 * endings come from Reason, which turns a write fault into the end of a sentence, and from
 * NOT_SAVED. ShowFolderTrouble and ShowFailedWrite ask Stores whether a cause is still to be told;
 * a failed deletion is shown without that condition.
 */
#include "core/SaveNotices.h"

#include <algorithm>
#include <cerrno>

#include "screens/mcPopupDialogCls.h"

namespace {

using Fault = SaveFolder::Fault;

const std::string NOT_SAVED = "\nThis game will not be saved.";
constexpr std::size_t MAX_NAME_LENGTH = 24;

bool IsControl(char c) {
    // The cast keeps bytes above 127, as in UTF-8 names, from turning negative where char is
    // signed and so passing for control characters.
    return static_cast<unsigned char>(c) < ' ';
}

// A name from the disk, short enough for the notice and with nothing in it that could break its lines.
std::string Quoted(const std::filesystem::path& place) {
    // A path that ends in a slash has no filename, so "/data/saves/" is named by its parent path
    // as "saves". The root has neither, and the whole path is used.
    std::string name = place.filename().empty() ? place.parent_path().filename() : place.filename();
    if (name.empty()) name = place.string();
    std::ranges::replace_if(name, IsControl, '?');
    // The limit includes the dots: a name of 30 bytes keeps its first 21 and becomes 24 long,
    // before the quotes are added.
    if (name.size() > MAX_NAME_LENGTH) name = name.substr(0, MAX_NAME_LENGTH - 3) + "...";
    return '"' + name + '"';
}

std::string WhoseFolder(const SaveFolder& folder) {
    return folder.IsOthers() ? ",\nas it belongs to another account." : ".";
}

// A folder on the way to the save folder, which may then not exist at all, is named rather than blamed on
// the save folder.
std::string OfClosedFolder(const SaveFolder& folder, const std::string& place) {
    if (folder.FaultPlace() == folder.Path())
        return "The save folder may not be opened" + WhoseFolder(folder);
    const std::string closed =
        folder.IsOthers() ? " belongs to another account\nand may not be opened" : " may not be opened";
    return place + closed + ",\nso the saves have nowhere to go.";
}

std::string Reason(WriteFault fault);

// The end of a sentence that begins "The save folder cannot be made, as".
std::string WhyNotMade(const SaveFolder& folder, const std::string& place) {
    const int error = folder.Error();
    // Permission errors are answered here, since Reason's text for a refused permission speaks of
    // writing a file, which does not fit a folder that could not be created. An error of 0 gives
    // no cause, so it gets the same plain text.
    if (error == 0 || error == EACCES || error == EPERM) return place + " may not be made.";
    return Reason(FaultOfError(error));
}

std::string OfFailedFolder(const SaveFolder& folder, const std::string& place) {
    const std::string reason = Reason(FaultOfError(folder.Error()));
    if (folder.FaultPlace() == folder.Path()) return "The save folder could not be opened,\nas " + reason;
    return place + " could not be opened,\nas " + reason + "\nThe saves have nowhere to go.";
}

// Why a write or a read failed, as the end of a sentence.
std::string Reason(WriteFault fault) {
    // None and Known yield an empty string, which OfFailedWrite and OfFailedDeletion take to mean
    // that there is no cause to name. Callers that join the result to "as" without that test need
    // a fault with a text.
    switch (fault) {
    case WriteFault::None:
    case WriteFault::Known: break;
    case WriteFault::DiskFull: return "the disk is full.";
    case WriteFault::QuotaFull: return "the account's disk quota is used up.";
    case WriteFault::ReadOnlyDisk: return "the disk may no longer be written.";
    case WriteFault::NotPermitted: return "writing its file was not permitted.";
    case WriteFault::FolderGone: return "the save folder was deleted.";
    case WriteFault::NameTaken: return "a folder stands in place of its file.";
    case WriteFault::NoFreeName: return "no name was free for its new file.";
    case WriteFault::TooManyFiles: return "too many files are open.";
    case WriteFault::OutOfMemory: return "the system ran out of memory.";
    case WriteFault::TooLarge: return "its file would be larger than allowed.";
    case WriteFault::Changed: return "its file changed as it was read.";
    case WriteFault::DiskError: return "the disk reported an error.";
    case WriteFault::Failed: return "the system refused it.";
    }
    return "";
}

// Why a write that could not read what the player made of its file failed, and that it is not tried again.
std::string OfUnreadPermissions(const std::string& reason) {
    return ":\nthe permissions of its file could not\nbe read, as " + reason +
           "\nThe file is left as it is until\nthe game starts again.";
}

// A store of the game's own that holds no game, as its notices name it.
struct StoreName {
    std::string subject;
    bool bPlural;
    std::string afterSetAside;  // what the game does now that it knows nothing of what the file held
};

// The cause is used for NotRead alone, where it must be a fault that Reason has words for. With
// the sound settings and SetAside the text begins "The sound settings were damaged." and goes on
// with "Their file was kept under another name".
std::string OfStore(const StoreName& store, Store::Trouble trouble, WriteFault cause) {
    const std::string& subject = store.subject;
    const std::string file = store.bPlural ? "Their file" : "Its file";
    switch (trouble) {
    case Store::Trouble::SetAside:
        return subject + (store.bPlural ? " were" : " was") + " damaged.\n" + file +
               " was kept under another name,\nand " + store.afterSetAside;
    case Store::Trouble::LeftInPlace:
        return subject + (store.bPlural ? " are" : " is") + " damaged.\n" + file +
               " could not be moved, so it was\nleft as it is: changes are not saved.";
    case Store::Trouble::Unreadable:
        return subject + " cannot be read.\n" + file +
               " may not be opened, so it was\nleft as it is: changes are not saved.";
    case Store::Trouble::NotRead:
        return subject + " could not be read,\nas " + Reason(cause) + "\n" + file +
               " was left as it is: changes are\nnot saved until the game starts again.";
    case Store::Trouble::None: break;
    }
    return "";
}

}  // namespace

std::string SaveNotices::OfFolder(const SaveFolder& folder) {
    const std::string place = Quoted(folder.FaultPlace());
    switch (folder.GetFault()) {
    case Fault::None: return "";
    case Fault::NoFolder: return "There is no home folder to save in.\nThis game will not be saved.";
    case Fault::NotAFolder: return place + " is not a folder,\nso the saves have nowhere to go." + NOT_SAVED;
    case Fault::CannotMake:
        return "The save folder cannot be made,\nas " + WhyNotMade(folder, place) + NOT_SAVED;
    case Fault::Closed: return OfClosedFolder(folder, place) + NOT_SAVED;
    case Fault::NotWritable: return "The save folder may not be written to" + WhoseFolder(folder) + NOT_SAVED;
    case Fault::AppendOnly:
        return "The save folder lets files be added,\nbut none be replaced or deleted." + NOT_SAVED;
    case Fault::ReadOnlyDisk: return "The save folder is on a disk\nthat may not be written to." + NOT_SAVED;
    case Fault::DiskFull:
        // One fault covers both a full disk and a used-up quota; only the error number tells them
        // apart.
        if (folder.Error() == EDQUOT) {
            return "The account's disk quota is used up,\nso the save folder cannot be made." + NOT_SAVED;
        }
        return "The disk is too full\nto make the save folder." + NOT_SAVED;
    case Fault::PathTooLong:
        return "The path of the save folder is\nlonger than the system takes." + NOT_SAVED;
    case Fault::NoLock: return "The save folder cannot be locked\nagainst a second game." + NOT_SAVED;
    case Fault::Failed: return OfFailedFolder(folder, place) + NOT_SAVED;
    }
    return "";
}

std::string SaveNotices::OnOneLine(const SaveFolder& folder) {
    std::string notice = OfFolder(folder);
    if (notice.empty()) return "";
    std::ranges::replace(notice, '\n', ' ');
    if (folder.GetFault() == Fault::NoFolder) return notice;
    std::string place = folder.FaultPlace().string();
    // The path is printed in full, unlike in Quoted, but control characters are still replaced so
    // that the result stays on one line.
    std::ranges::replace_if(place, IsControl, '?');
    return place + ": " + notice;
}

std::string SaveNotices::OfSlot(int slot, SaveSlots::LoadResult result, WriteFault cause) {
    using enum SaveSlots::LoadResult;
    // Slots count from 0 in code and from 1 for the player, so slot 0 is "slot 1" in the notice.
    const std::string game = "The game in slot " + std::to_string(slot + 1);
    switch (result) {
    case Damaged: return game + " is damaged.\nIts file was kept under another name.";
    case DamagedLeftInPlace:
        return game +
               " is damaged.\nIts file could not be moved, so it was\nleft as it is: nothing is saved there.";
    case Unreadable:
        return game +
               " cannot be read.\nIts file may not be opened, so it was\nleft as it is: nothing is saved "
               "there.";
    case NotRead:
        // The cause matters only in this case, and the default of None would leave the sentence
        // without its end.
        return game + " could not be read,\nas " + Reason(cause) +
               "\nIt was left as it is: nothing is saved\nthere until the game starts again.";
    case Loaded:
    case Empty: break;
    }
    return "";
}

std::string SaveNotices::OfSettings(Store::Trouble trouble, WriteFault cause) {
    return OfStore({"The sound settings", true, "sound and music are on."}, trouble, cause);
}

std::string SaveNotices::OfBonusRecord(Store::Trouble trouble, WriteFault cause) {
    return OfStore({"The Bonus Honor record", false, "the bonus may be offered again."}, trouble, cause);
}

// A record that could not be read only holds the repair back, or lets it be, and the saved games are as they
// were: only a damaged one is told.
std::string SaveNotices::OfRepairRecord(Store::Trouble trouble) {
    if (trouble != Store::Trouble::SetAside && trouble != Store::Trouble::LeftInPlace) return "";
    // None will do as the cause, since the two troubles let through here never use it.
    return OfStore({"The first start's record", false, "no saved game was changed."}, trouble,
                   WriteFault::None);
}

std::string SaveNotices::OfFailedWrite(const std::string& what, WriteFault fault, bool bLeftAlone) {
    const std::string reason = Reason(fault);
    if (reason.empty()) return "";
    // Checked before the fault itself, because a file left alone is not tried again in this run
    // and the promise below of saving again would be false.
    if (bLeftAlone) return what + " could not be saved" + OfUnreadPermissions(reason);
    const std::string failed = what + " could not be saved,\nas " + reason;
    if (fault == WriteFault::FolderGone) return failed + "\nNothing more is saved in this game.";
    return failed + "\nThe game plays on and saves\nagain when it can.";
}

std::string SaveNotices::OfFailedDeletion(WriteFault fault, bool bLeftAlone) {
    // Known has to be handled before Reason is asked, which has no words for it and would make the
    // answer empty. With bLeftAlone only this one file is refused, without it the whole folder.
    if (fault == WriteFault::Known && bLeftAlone)
        return "The game could not be deleted,\nas its file is left as it is\nuntil the game starts again.";
    if (fault == WriteFault::Known)
        return "The game could not be deleted,\nas nothing in the save folder\nmay be changed.";
    const std::string reason = Reason(fault);
    if (reason.empty()) return "";
    if (bLeftAlone) return "The game could not be deleted" + OfUnreadPermissions(reason);
    return "The game could not be deleted,\nas " + reason;
}

void SaveNotices::ShowFolderTrouble() {
    if (Stores::Get().TakeFolderReport()) mcPopupDialogCls::ShowNotice(OfFolder(Stores::Get().Folder()));
}

void SaveNotices::ShowFailedWrite(const std::string& what, WriteFault fault, bool bLeftAlone) {
    // Stores is asked about the pair of `what` and fault, so the same cause is told separately for
    // different things. bLeftAlone changes only the wording.
    if (Stores::Get().TakeNewWriteFault(what, fault))
        mcPopupDialogCls::ShowNotice(OfFailedWrite(what, fault, bLeftAlone));
}

// The player asked for this, so a refusal is always answered; a cause told here is not told again at a save
// of the game.
void SaveNotices::ShowFailedDeletion(WriteFault fault, bool bLeftAlone) {
    // Past this line the notice cannot be blank: Known has its own texts, and the faults left each
    // have one in Reason.
    if (fault == WriteFault::None) return;
    // The result is dropped, as the notice is shown either way.
    Stores::Get().TakeNewWriteFault(YOUR_GAME, fault);
    mcPopupDialogCls::ShowNotice(OfFailedDeletion(fault, bLeftAlone));
}
