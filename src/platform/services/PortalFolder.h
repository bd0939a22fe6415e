#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The portal's records, as JSON files in one folder:
//     user.json          who is signed in
//     statistics.json    for each signed-in user, and apart for guests: for each statistic, the last value,
//                        the best and the total
//     items/N.json       one saved item each, numbered in the order of saving
// Anyone can write to the folder, so whatever is malformed or too large is taken as absent. No name or label
// ever becomes part of a path.
class PortalFolder {
public:
    struct Item {
        std::string type;
        std::string owner;
        std::string label;
        std::string content;
        int number = 0;
    };

    // Nothing unless the path is a folder that can be read and written.
    static std::optional<PortalFolder> Open(const std::filesystem::path& path);

    // Empty while nobody is signed in.
    std::string ReadUserName() const;
    std::vector<Item> ReadItems(const std::string& type, const std::string& owner) const;  // newest first
    // The last value, the best and the total, or nothing if never submitted.
    struct Statistic {
        int last = 0;
        int best = 0;
        int total = 0;

        bool operator==(const Statistic&) const = default;
    };
    std::optional<Statistic> ReadStatistic(const std::string& userName, const std::string& statistic) const;

    // Each gives false if the disk refused.
    bool WriteUserName(const std::string& userName) const;
    // A user name that is empty stands for a guest.
    bool AddStatistic(const std::string& userName, const std::string& statistic, int value) const;
    bool AddItem(const Item& item) const;

private:
    explicit PortalFolder(std::filesystem::path path) : m_path(std::move(path)) {}

    std::vector<int> ItemNumbers() const;  // highest first
    std::filesystem::path ItemFile(int number) const;

    std::filesystem::path m_path;
};
