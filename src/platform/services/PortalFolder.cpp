/*
 * Keeps the user's name, the statistics and the saved items as JSON files in one folder. Nothing
 * is cached: each call reads what it needs from disk, and a change to the statistics rewrites
 * their whole file. A file that cannot be read as an object counts as an empty one, so damage
 * shows up as absent data and not as an error. Items have a numbered file each, and the descending
 * order from ItemNumbers decides both how they are listed and which number comes next.
 */
#include "platform/services/PortalFolder.h"

#include <unistd.h>

#include <algorithm>

#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Store.h"

namespace {

constexpr std::size_t MAX_FILE_BYTES = 4 << 20;
constexpr std::size_t MAX_NAME_BYTES = 64;
// Low enough that adding one to the highest number accepted still fits an int.
constexpr int MAX_ITEM_NUMBER = 1'000'000'000;
constexpr const char* USER_FILE = "user.json";
constexpr const char* STATISTICS_FILE = "statistics.json";
constexpr const char* USERS_KEY = "users";
constexpr const char* GUESTS_KEY = "guests";
constexpr const char* ITEMS_FOLDER = "items";

nlohmann::json ReadObject(const std::filesystem::path& file) {
    return ParseJsonObject(ReadFile(file, MAX_FILE_BYTES).value_or("")).value_or(nlohmann::json::object());
}

bool WriteObject(const std::filesystem::path& file, const nlohmann::json& object) {
    // With the library's default handler, text that is not valid UTF-8 would make dump throw; here
    // the bad bytes are replaced.
    return WriteFileAtomically(file, object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string TextIn(const nlohmann::json& object, const char* key) {
    return object.contains(key) && object.at(key).is_string() ? object.at(key).get<std::string>() : "";
}

double NumberIn(const nlohmann::json& object, const char* key) {
    return object.contains(key) && object.at(key).is_number() ? object.at(key).get<double>() : 0;
}

nlohmann::json& ObjectIn(nlohmann::json& parent, const std::string& key) {
    // Indexing adds a missing key as null, and the next line turns that, or a value of another
    // kind, into an empty object. The reference returned points into the parent, so changes made
    // through it are saved with the parent.
    nlohmann::json& child = parent[key];
    if (!child.is_object()) child = nlohmann::json::object();
    return child;
}

// A guest's figures are kept under a key of their own, where no user's name can reach them.
nlohmann::json& StatisticsOf(nlohmann::json& statistics, const std::string& userName) {
    return userName.empty() ? ObjectIn(statistics, GUESTS_KEY)
                            : ObjectIn(ObjectIn(statistics, USERS_KEY), userName);
}

std::optional<PortalFolder::Statistic> StatisticIn(const nlohmann::json& statistics,
                                                   const std::string& name) {
    if (!statistics.contains(name) || !statistics.at(name).is_object()) return std::nullopt;
    const nlohmann::json& entry = statistics.at(name);
    return PortalFolder::Statistic{ToInt(NumberIn(entry, "last")), ToInt(NumberIn(entry, "best")),
                                   ToInt(NumberIn(entry, "total"))};
}

}  // namespace

std::optional<PortalFolder> PortalFolder::Open(const std::filesystem::path& path) {
    std::error_code error;
    // The error code keeps is_directory from throwing. Execute permission on a folder is what
    // allows the files inside it to be reached.
    if (!std::filesystem::is_directory(path, error) || access(path.c_str(), R_OK | W_OK | X_OK) != 0) {
        return std::nullopt;
    }
    return PortalFolder(path);
}

std::string PortalFolder::ReadUserName() const {
    const std::string userName = TextIn(ReadObject(m_path / USER_FILE), "name");
    // An overlong name reads as none, which makes the user a guest.
    return userName.size() <= MAX_NAME_BYTES ? userName : "";
}

bool PortalFolder::WriteUserName(const std::string& userName) const {
    return WriteObject(m_path / USER_FILE, {{"name", userName}});
}

bool PortalFolder::AddStatistic(const std::string& userName, const std::string& statistic, int value) const {
    nlohmann::json statistics = ReadObject(m_path / STATISTICS_FILE);
    nlohmann::json& mine = StatisticsOf(statistics, userName);
    // A first value is its own best, so that a first score of -3 is not beaten by a zero nobody
    // made. The total starts from 0, as the value is added below.
    const Statistic before = StatisticIn(mine, statistic).value_or(Statistic{value, value, 0});
    // After a best of 9 and a total of 20, a value of 7 gives last 7, best 9 and total 27. The sum
    // is made in double, since two ints could overflow.
    mine[statistic] = {{"last", value},
                       {"best", std::max(before.best, value)},
                       {"total", ToInt(static_cast<double>(before.total) + value)}};
    return WriteObject(m_path / STATISTICS_FILE, statistics);
}

std::optional<PortalFolder::Statistic> PortalFolder::ReadStatistic(const std::string& userName,
                                                                   const std::string& statistic) const {
    // Not const, because StatisticsOf may add missing objects; they go into this copy only, which
    // is not written back.
    nlohmann::json statistics = ReadObject(m_path / STATISTICS_FILE);
    return StatisticIn(StatisticsOf(statistics, userName), statistic);
}

std::vector<PortalFolder::Item> PortalFolder::ReadItems(const std::string& type,
                                                        const std::string& owner) const {
    std::vector<Item> items;
    for (const int number : ItemNumbers()) {
        const nlohmann::json record = ReadObject(ItemFile(number));
        if (TextIn(record, "type") != type || TextIn(record, "owner") != owner) continue;
        const std::string label = TextIn(record, "label");
        // An item with an overlong label is left out of the list, though its file and its number
        // remain.
        if (label.size() <= MAX_NAME_BYTES)
            items.push_back({type, owner, label, TextIn(record, "content"), number});
    }
    return items;
}

bool PortalFolder::AddItem(const Item& item) const {
    const std::vector<int> numbers = ItemNumbers();
    // The highest number comes first, so files 5, 2 and 1 lead to 6, and gaps are not filled. Any
    // number in the item passed in is ignored.
    const int number = numbers.empty() ? 1 : numbers.front() + 1;
    return number <= MAX_ITEM_NUMBER && WriteObject(ItemFile(number), {{"type", item.type},
                                                                       {"owner", item.owner},
                                                                       {"label", item.label},
                                                                       {"content", item.content}});
}

std::vector<int> PortalFolder::ItemNumbers() const {
    std::vector<int> numbers;
    std::error_code error;
    // A folder that is missing or cannot be read sets the error and ends the loop, which leaves
    // the list empty or cut short.
    for (std::filesystem::directory_iterator file(m_path / ITEMS_FOLDER, error), end; !error && file != end;
         file.increment(error)) {
        const int number = LeadingInt(file->path().stem().string()).value_or(0);
        // The path must be exactly the one that ItemFile would make, so "007.json" is not taken
        // for item 7, whose file is "7.json".
        if (number > 0 && number <= MAX_ITEM_NUMBER && file->path() == ItemFile(number))
            numbers.push_back(number);
    }
    // AddItem relies on this order to find the highest number at the front, and ReadItems to list
    // the newest first.
    std::ranges::sort(numbers, std::greater());
    return numbers;
}

std::filesystem::path PortalFolder::ItemFile(int number) const {
    return m_path / ITEMS_FOLDER / (std::to_string(number) + ".json");
}
