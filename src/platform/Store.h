#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Service.h"

// Reads untrusted text as one JSON object of modest depth; nothing if it is anything else.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text);

// One named set of keys that outlives the process, kept as a JSON file. Opening creates nothing, and a file
// that cannot be read is set aside under another name rather than overwritten.
class Store {
public:
    // The same name always gives the same store, changes that were not flushed included.
    static Store& Open(std::string_view name);

    explicit Store(std::filesystem::path file);

    // Always a JSON object.
    nlohmann::json& Data() { return m_data; }

    // False if the disk refused; the old file is then still whole.
    [[nodiscard]] bool Flush();

    // Forgets every key and deletes the file. False if the file is still there.
    bool Clear();

    // Keeps the file as "<name>.json.damaged[N]" and leaves the store empty: for contents that are well
    // formed but make no sense to their reader.
    void SetAside();

    // Whether a damaged file was set aside since this was last asked, so that the player is told once.
    bool TakeDamageReport();

private:
    bool MoveDamagedFileAway();

    std::filesystem::path m_file;
    nlohmann::json m_data = nlohmann::json::object();
    bool m_bDamageUnreported = false;
    bool m_bDamagedFileInPlace = false;
};

// The folder that holds the stores, and those of them that have been opened.
class Stores : public Service<Stores> {
public:
    // $XDG_DATA_HOME/brondel, by default under ~/.local/share.
    static std::filesystem::path PlayerFolder();

    explicit Stores(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    friend Store;
    std::filesystem::path m_folder;
    std::map<std::string, Store, std::less<>> m_open;
};
