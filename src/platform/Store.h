#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/SaveFolder.h"
#include "platform/Service.h"

// Reads untrusted text as one JSON object of modest depth; nothing if it is anything else.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text);

// What kept a store's file from being written or, for a file that was left unread, from being read.
enum class WriteFault {
    None,
    Known,  // the folder keeps no saves, or the file was left in place: told when that was found
    DiskFull,
    QuotaFull,  // the account's share of the disk is used up
    ReadOnlyDisk,
    NotPermitted,  // the system would not let the file or its folder be written
    FolderGone,    // the folder was deleted while the game ran
    NameTaken,     // a folder stands where the file belongs
    NoFreeName,    // every name tried for the new file was taken
    TooManyFiles,  // the game, or the whole system, has as many files open as it may
    OutOfMemory,
    TooLarge,   // the file would be larger than the game may write
    Changed,    // the file changed while it was read
    DiskError,  // the disk, or the network that it is reached by, failed
    Failed,     // any other refusal of the system
};

// The fault that an errno stands for, wherever it came from; 0 is a file that changed while it was read.
WriteFault FaultOfError(int error);

// One named set of keys that outlives the process, kept as a JSON file of a save folder. Opening creates
// nothing. A file is damaged only if its bytes were read whole and make no sense, or if what stands at its
// name is not a file at all; it is then set aside under another name rather than overwritten. One that this
// process may not read, or that could not be read whole this time, is left as it is for the next run to read,
// and so is a damaged one that cannot be moved: the store then refuses to write.
class Store {
public:
    // What became of a file that could not be used, as the player is to be told.
    enum class Trouble {
        None,
        SetAside,     // damaged, and kept as "<name>.json.damaged[N]"
        LeftInPlace,  // damaged, and still under its own name, since it could not be moved
        Unreadable,   // not open to this process, and left as it is
        NotRead,      // the system failed to read it this time, for ReadFault(), and it was left as it is
    };

    // The same name always gives the same store, changes that were not flushed included.
    static Store& Open(std::string_view name);

    // The file `fileName` of the folder, which must outlive the store.
    Store(const SaveFolder& folder, std::string fileName);

    // Always a JSON object.
    nlohmann::json& Data() { return m_data; }

    // Anything but None leaves the old file whole. A file whose owner, group, mode or list of who else may
    // use it could not be read is then left alone for the rest of the run, as IsLeftAlone() tells.
    [[nodiscard]] WriteFault Flush();

    // Forgets every key and deletes the file. False if the file may still be there.
    bool Clear();

    // Sets the file aside as damaged and leaves the store empty: for contents that are well formed but make
    // no sense to their reader.
    void SetAside();

    // What became of a file that could not be used since this was last asked, so that the player is told
    // once.
    Trouble TakeTroubleReport();
    // Why a file that was left unread could not be read; None for any other.
    WriteFault ReadFault() const { return m_readFault; }
    // Whether the file was left unread, or a flush could not read what the player made of it, so that this
    // run writes nothing over it.
    bool IsLeftAlone() const { return m_bFileLeftAlone; }
    // Whether anything, even a link to nothing, stood at the file's name when the store was opened.
    bool WasThere() const { return m_bThere; }
    // Whether a damaged file of the store's has been kept under another name, by this run or an earlier one;
    // nothing if that could not be found out.
    std::optional<bool> WasSetAsideBefore() const;

private:
    void Unopened(int error);
    void LeaveAlone(Trouble trouble, WriteFault cause = WriteFault::None);
    bool Exists() const;
    bool MoveDamagedFileAway();
    WriteFault FaultOf(int error) const;

    const SaveFolder* m_folder;
    std::string m_name;
    nlohmann::json m_data = nlohmann::json::object();
    Trouble m_unreported = Trouble::None;
    WriteFault m_readFault = WriteFault::None;
    bool m_bDamagedFileInPlace = false;
    bool m_bFileLeftAlone = false;
    bool m_bThere = false;
};

// The folder that holds the stores, and those of them that have been opened.
class Stores : public Service<Stores> {
public:
    // $XDG_DATA_HOME/brondel, by default under the account's ~/.local/share; nothing if the account has no
    // home folder.
    static std::optional<std::filesystem::path> PlayerFolder();

    // A folder that keeps no saves still lets its stores be read, if it can be, and every flush fails.
    explicit Stores(SaveFolder folder) : m_folder(std::move(folder)) {}
    explicit Stores(const std::filesystem::path& folder)
        : Stores(SaveFolder(folder, SaveFolder::Locking::None)) {}

    const SaveFolder& Folder() const { return m_folder; }
    // The store of that name if this run has opened it; nothing is read to find out.
    Store* Opened(std::string_view name) {
        const auto found = m_open.find(name);
        return found == m_open.end() ? nullptr : &found->second;
    }
    bool CanSave() const { return m_folder.CanWrite(); }

    // True once if the folder keeps no saves, so that the player is told once.
    bool TakeFolderReport() { return !CanSave() && !std::exchange(m_bFolderReported, true); }
    // True the first time that a write of `what` fails for this reason, so that the player hears of each
    // once in a run: one file's failure says nothing of another's, which may hold the player's game. Faults
    // that were told when they were found are never news.
    bool TakeNewWriteFault(std::string_view what, WriteFault fault) {
        return fault != WriteFault::None && fault != WriteFault::Known &&
               m_toldFaults.emplace(std::string(what), fault).second;
    }

private:
    friend Store;
    SaveFolder m_folder;
    bool m_bFolderReported = false;
    std::set<std::pair<std::string, WriteFault>> m_toldFaults;
    std::map<std::string, Store, std::less<>> m_open;
};
