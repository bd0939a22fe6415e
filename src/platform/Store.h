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

// What kept a store from being written.
enum class WriteFault {
    None,
    Known,  // the folder keeps no saves, or the file was left in place: told when that was found
    DiskFull,
    ReadOnlyDisk,
    NotPermitted,  // the system would not let the file or its folder be written
    FolderGone,    // the folder was deleted while the game ran
    NameTaken,     // a folder stands where the file belongs
    Failed,        // any other error that the system reported
};

// One named set of keys that outlives the process, kept as a JSON file of a save folder. Opening creates
// nothing. A file that cannot be made sense of is set aside under another name rather than overwritten; one
// that this process may not read is left alone, and so is a damaged one that cannot be moved: the store then
// refuses to write.
class Store {
public:
    // What became of a file that could not be used, as the player is to be told.
    enum class Trouble {
        None,
        SetAside,     // damaged, and kept as "<name>.json.damaged[N]"
        LeftInPlace,  // damaged, and still under its own name, since it could not be moved
        Unreadable,   // not open to this process, and left as it is
    };

    // The same name always gives the same store, changes that were not flushed included.
    static Store& Open(std::string_view name);

    // The file `fileName` of the folder, which must outlive the store.
    Store(const SaveFolder& folder, std::string fileName);

    // Always a JSON object.
    nlohmann::json& Data() { return m_data; }

    // Anything but None leaves the old file whole.
    [[nodiscard]] WriteFault Flush();

    // Forgets every key and deletes the file. False if the file is still there.
    bool Clear();

    // Sets the file aside as damaged and leaves the store empty: for contents that are well formed but make
    // no sense to their reader.
    void SetAside();

    // What became of a file that could not be used since this was last asked, so that the player is told
    // once.
    Trouble TakeTroubleReport();

private:
    bool Exists() const;
    bool MoveDamagedFileAway();
    WriteFault FaultOf(int error) const;

    const SaveFolder* m_folder;
    std::string m_name;
    nlohmann::json m_data = nlohmann::json::object();
    Trouble m_unreported = Trouble::None;
    bool m_bDamagedFileInPlace = false;
    bool m_bUnreadableFileInPlace = false;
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
    bool CanSave() const { return m_folder.CanWrite(); }

    // True once if the folder keeps no saves, so that the player is told once.
    bool TakeFolderReport() { return !CanSave() && !std::exchange(m_bFolderReported, true); }
    // True the first time that a write fails for this reason, so that the player hears of each once in a
    // run. Faults that were told when they were found are never news.
    bool TakeNewWriteFault(WriteFault fault) {
        return fault != WriteFault::None && fault != WriteFault::Known && m_toldFaults.insert(fault).second;
    }

private:
    friend Store;
    SaveFolder m_folder;
    bool m_bFolderReported = false;
    std::set<WriteFault> m_toldFaults;
    std::map<std::string, Store, std::less<>> m_open;
};
