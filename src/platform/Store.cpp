#include "platform/Store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/Files.h"

namespace {

constexpr std::size_t MAX_STORE_BYTES = 1 << 20;
constexpr int MAX_NESTING = 16;

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool IsPermissionError(int error) {
    return error == EACCES || error == EPERM;
}

// Whether the file, or the folder that would show it, is closed to this process.
bool IsClosedToUs(const std::filesystem::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return IsPermissionError(errno);
    const int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (handle < 0) return IsPermissionError(errno);
    close(handle);
    return false;
}

std::optional<std::filesystem::path> AbsoluteFolder(const char* path) {
    if (!path || *path != '/') return std::nullopt;
    return std::filesystem::path(path);
}

// The account's own idea of its home, for when the environment gives none that can be trusted.
std::optional<std::filesystem::path> AccountHome() {
    const passwd* account = getpwuid(getuid());
    auto home = AbsoluteFolder(account ? account->pw_dir : nullptr);
    std::error_code error;
    if (!home || !std::filesystem::is_directory(*home, error)) return std::nullopt;
    return home;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonObject(std::string_view text) {
    // Copying and printing recurse, so depth has to be refused while reading.
    bool bTooDeep = false;
    const auto checkDepth = [&bTooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        bTooDeep = bTooDeep || depth > MAX_NESTING;
        return !bTooDeep;
    };
    auto value = nlohmann::json::parse(text, checkDepth, /*allow_exceptions=*/false);
    if (bTooDeep || !value.is_object()) return std::nullopt;
    return value;
}

Store& Store::Open(std::string_view name) {
    Stores& stores = Stores::Get();
    const std::string key(name);
    auto file = stores.CanSave() ? stores.Folder() / (key + ".json") : std::filesystem::path();
    return stores.m_open.try_emplace(key, std::move(file)).first->second;
}

Store::Store(std::filesystem::path file) : m_file(std::move(file)) {
    if (m_file.empty()) return;
    if (IsClosedToUs(m_file)) {
        m_bUnreadableFileInPlace = true;
        m_unreported = Trouble::Unreadable;
        return;
    }
    if (!Exists(m_file)) return;
    const auto text = ReadFile(m_file, MAX_STORE_BYTES);
    if (auto object = text ? ParseJsonObject(*text) : std::nullopt) {
        m_data = std::move(*object);
    } else {
        SetAside();
    }
}

bool Store::Flush() {
    if (m_file.empty() || m_bUnreadableFileInPlace || !MoveDamagedFileAway()) return false;
    return WriteFileAtomically(m_file,
                               m_data.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
}

bool Store::Clear() {
    m_data = nlohmann::json::object();
    if (m_file.empty()) return true;
    if (m_bUnreadableFileInPlace || !MoveDamagedFileAway()) return false;
    std::error_code error;
    std::filesystem::remove(m_file, error);
    return !Exists(m_file);
}

void Store::SetAside() {
    m_data = nlohmann::json::object();
    if (m_file.empty() || m_bUnreadableFileInPlace) return;
    m_bDamagedFileInPlace = Exists(m_file);
    m_unreported = MoveDamagedFileAway() ? Trouble::SetAside : Trouble::LeftInPlace;
}

Store::Trouble Store::TakeTroubleReport() {
    return std::exchange(m_unreported, Trouble::None);
}

bool Store::MoveDamagedFileAway() {
    if (!m_bDamagedFileInPlace) return true;
    const std::string stem = m_file.string() + ".damaged";
    std::string refuge = stem;
    for (int number = 2; Exists(refuge); ++number) refuge = stem + std::to_string(number);

    std::error_code error;
    std::filesystem::rename(m_file, refuge, error);
    m_bDamagedFileInPlace = Exists(m_file);
    return !m_bDamagedFileInPlace;
}

// A relative path would put the saves wherever the game happened to be started.
std::optional<std::filesystem::path> Stores::PlayerFolder() {
    if (const auto data = AbsoluteFolder(std::getenv("XDG_DATA_HOME"))) return *data / "brondel";
    auto home = AbsoluteFolder(std::getenv("HOME"));
    if (!home) home = AccountHome();
    if (!home) return std::nullopt;
    return *home / ".local/share/brondel";
}
