#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Service.h"

// Reads untrusted text as one JSON object of modest depth; nothing if it is anything else.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text);

// One named set of keys that outlives the process, kept as a JSON file. Opening creates nothing. A file that
// cannot be made sense of is set aside under another name rather than overwritten; one that this process may
// not read is left alone, and so is a damaged one that cannot be moved: the store then refuses to write.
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

    explicit Store(std::filesystem::path file);

    // Always a JSON object.
    nlohmann::json& Data() { return m_data; }

    // False if the disk refused or the old file must be kept; the old file is then still whole.
    [[nodiscard]] bool Flush();

    // Forgets every key and deletes the file. False if the file is still there.
    bool Clear();

    // Sets the file aside as damaged and leaves the store empty: for contents that are well formed but make
    // no sense to their reader.
    void SetAside();

    // What became of a file that could not be used since this was last asked, so that the player is told
    // once.
    Trouble TakeTroubleReport();

private:
    bool MoveDamagedFileAway();

    std::filesystem::path m_file;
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

    // Without a folder nothing is kept past the process, and every flush fails.
    explicit Stores(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return m_folder; }
    bool CanSave() const { return !m_folder.empty(); }

    // True once if there is no folder, so that the player is told once.
    bool TakeNoFolderReport() { return !CanSave() && !std::exchange(m_bNoFolderReported, true); }

private:
    friend Store;
    std::filesystem::path m_folder;
    bool m_bNoFolderReported = false;
    std::map<std::string, Store, std::less<>> m_open;
};
