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

bool IsPermissionError(int error) {
    return error == EACCES || error == EPERM;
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

bool IsDeleted(int folder) {
    struct stat info {};
    return fstat(folder, &info) == 0 && info.st_nlink == 0;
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
    return stores.m_open.try_emplace(key, stores.m_folder, key + ".json").first->second;
}

// Whatever is at the name is opened without waiting, so that a pipe or a device there cannot hold the game
// up; anything but a regular file is then damaged.
Store::Store(const SaveFolder& folder, std::string fileName)
    : m_folder(&folder), m_name(std::move(fileName)) {
    if (folder.Handle() < 0) return;
    const int file = openat(folder.Handle(), m_name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0) {
        if (IsPermissionError(errno)) {
            m_bUnreadableFileInPlace = true;
            m_unreported = Trouble::Unreadable;
        } else if (errno != ENOENT) {
            SetAside();
        }
        return;
    }
    const auto text = ReadOpenFile(file, MAX_STORE_BYTES);
    close(file);
    if (auto object = text ? ParseJsonObject(*text) : std::nullopt) {
        m_data = std::move(*object);
    } else {
        SetAside();
    }
}

WriteFault Store::Flush() {
    if (!m_folder->CanWrite() || m_bUnreadableFileInPlace || !MoveDamagedFileAway()) return WriteFault::Known;
    const std::string text = m_data.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    return FaultOf(WriteFileAtomically(m_folder->Handle(), m_name, text));
}

bool Store::Clear() {
    m_data = nlohmann::json::object();
    if (m_folder->Handle() < 0) return true;
    if (!m_folder->CanWrite() || m_bUnreadableFileInPlace || !MoveDamagedFileAway()) return !Exists();
    unlinkat(m_folder->Handle(), m_name.c_str(), 0);
    return !Exists();
}

void Store::SetAside() {
    m_data = nlohmann::json::object();
    if (m_folder->Handle() < 0 || m_bUnreadableFileInPlace) return;
    m_bDamagedFileInPlace = Exists();
    m_unreported = MoveDamagedFileAway() ? Trouble::SetAside : Trouble::LeftInPlace;
}

Store::Trouble Store::TakeTroubleReport() {
    return std::exchange(m_unreported, Trouble::None);
}

bool Store::Exists() const {
    struct stat info {};
    return fstatat(m_folder->Handle(), m_name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// A folder that this run may not write is not touched, even to move a damaged file out of the way.
bool Store::MoveDamagedFileAway() {
    if (!m_bDamagedFileInPlace) return true;
    if (!m_folder->CanWrite()) return false;
    const std::string stem = m_name + ".damaged";
    std::string refuge = stem;
    struct stat info {};
    for (int number = 2; fstatat(m_folder->Handle(), refuge.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
         ++number) {
        refuge = stem + std::to_string(number);
    }
    renameat(m_folder->Handle(), m_name.c_str(), m_folder->Handle(), refuge.c_str());
    m_bDamagedFileInPlace = Exists();
    return !m_bDamagedFileInPlace;
}

WriteFault Store::FaultOf(int error) const {
    if (error == 0) return WriteFault::None;
    if (IsDeleted(m_folder->Handle())) return WriteFault::FolderGone;
    switch (error) {
    case ENOSPC:
    case EDQUOT: return WriteFault::DiskFull;
    case EROFS: return WriteFault::ReadOnlyDisk;
    case EACCES:
    case EPERM: return WriteFault::NotPermitted;
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST: return WriteFault::NameTaken;
    default: return WriteFault::Failed;
    }
}

// A relative path would put the saves wherever the game happened to be started.
std::optional<std::filesystem::path> Stores::PlayerFolder() {
    if (const auto data = AbsoluteFolder(std::getenv("XDG_DATA_HOME"))) return *data / "brondel";
    auto home = AbsoluteFolder(std::getenv("HOME"));
    if (!home) home = AccountHome();
    if (!home) return std::nullopt;
    return *home / ".local/share/brondel";
}
