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
// The first name under which a damaged file is kept; a later one is numbered.
constexpr const char* DAMAGED_ENDING = ".damaged";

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
    return DiskCallRefusal(DiskCall::Status, ".") == 0 && fstat(folder, &info) == 0 && info.st_nlink == 0;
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
    const int file = OpenInFolder(folder.Handle(), m_name);
    if (file < 0) {
        Unopened(errno);
        return;
    }
    m_bThere = true;
    const FileContents found = ReadOpenFile(file, MAX_STORE_BYTES, m_name);
    close(file);
    switch (found.status) {
    case FileContents::Status::Whole:
        if (auto object = ParseJsonObject(found.bytes)) {
            m_data = std::move(*object);
            return;
        }
        break;
    case FileContents::Status::NotAFile:
    case FileContents::Status::TooLarge: break;
    case FileContents::Status::NotRead: LeaveAlone(Trouble::NotRead, FaultOfError(found.error)); return;
    }
    SetAside();
}

// A file that could not be opened is damaged only if it is no file at all: what stands at its name is looked
// at, which takes no handle and so works even when the game has run out of them.
void Store::Unopened(int error) {
    struct stat info {};
    const int unseen = StatInFolder(m_folder->Handle(), m_name, info, /*bFollow=*/true);
    // Nothing there, or a link to nothing: no save to lose, though the link stands at the name all the same.
    m_bThere = unseen != ENOENT || Exists();
    if (unseen == ENOENT) return;
    if (unseen == ELOOP || (unseen == 0 && !S_ISREG(info.st_mode))) return SetAside();
    if (IsPermissionError(error) || IsPermissionError(unseen)) return LeaveAlone(Trouble::Unreadable);
    LeaveAlone(Trouble::NotRead, FaultOfError(error != ENOENT ? error : unseen));
}

void Store::LeaveAlone(Trouble trouble, WriteFault cause) {
    m_bFileLeftAlone = true;
    m_unreported = trouble;
    m_readFault = cause;
}

WriteFault Store::Flush() {
    if (!m_folder->CanWrite() || m_bFileLeftAlone || !MoveDamagedFileAway()) return WriteFault::Known;
    const std::string text = m_data.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    const WriteOutcome outcome = WriteFileAtomically(m_folder->Handle(), m_name, text);
    // A file whose owner, mode or list of who else may use it could not be read would lose them to a new
    // one, so it is left for the next run as a file that could not be read is.
    m_bFileLeftAlone = outcome.bOldFileUnread;
    return FaultOf(outcome.error);
}

bool Store::Clear() {
    m_data = nlohmann::json::object();
    if (m_folder->Handle() < 0) return true;
    if (!m_folder->CanWrite() || m_bFileLeftAlone || !MoveDamagedFileAway()) return !Exists();
    (void)DeleteInFolder(m_folder->Handle(), m_name);
    return !Exists();
}

void Store::SetAside() {
    m_data = nlohmann::json::object();
    if (m_folder->Handle() < 0 || m_bFileLeftAlone) return;
    m_bDamagedFileInPlace = Exists();
    m_unreported = MoveDamagedFileAway() ? Trouble::SetAside : Trouble::LeftInPlace;
}

Store::Trouble Store::TakeTroubleReport() {
    return std::exchange(m_unreported, Trouble::None);
}

// What could not be looked at may be there: a file is gone only when the system says so.
bool Store::Exists() const {
    struct stat info {};
    return StatInFolder(m_folder->Handle(), m_name, info, /*bFollow=*/false) != ENOENT;
}

std::optional<bool> Store::WasSetAsideBefore() const {
    if (m_folder->Handle() < 0) return false;
    struct stat info {};
    const int error = StatInFolder(m_folder->Handle(), m_name + DAMAGED_ENDING, info, /*bFollow=*/false);
    if (error != 0 && error != ENOENT) return std::nullopt;
    return error == 0;
}

// A folder that this run may not write is not touched, even to move a damaged file out of the way.
bool Store::MoveDamagedFileAway() {
    if (!m_bDamagedFileInPlace) return true;
    if (!m_folder->CanWrite()) return false;
    const std::string stem = m_name + DAMAGED_ENDING;
    std::string refuge = stem;
    struct stat info {};
    int error = 0;
    for (int number = 2; (error = StatInFolder(m_folder->Handle(), refuge, info, /*bFollow=*/false)) == 0;
         ++number) {
        refuge = stem + std::to_string(number);
    }
    // A name that could not be looked at may hold a file kept before, which a rename would replace.
    if (error != ENOENT) return false;
    const int refused = RenameInFolder(m_folder->Handle(), m_name, refuge);
    m_bDamagedFileInPlace = refused != 0 && refused != ENOENT;
    return !m_bDamagedFileInPlace;
}

WriteFault Store::FaultOf(int error) const {
    if (error == 0) return WriteFault::None;
    if (IsDeleted(m_folder->Handle())) return WriteFault::FolderGone;
    return FaultOfError(error);
}

WriteFault FaultOfError(int error) {
    switch (error) {
    case 0: return WriteFault::Changed;
    case ENOSPC: return WriteFault::DiskFull;
    case EDQUOT: return WriteFault::QuotaFull;
    case EROFS: return WriteFault::ReadOnlyDisk;
    case EACCES:
    case EPERM: return WriteFault::NotPermitted;
    case EISDIR:
    case ENOTEMPTY: return WriteFault::NameTaken;
    case EEXIST: return WriteFault::NoFreeName;
    case EMFILE:
    case ENFILE: return WriteFault::TooManyFiles;
    case ENOMEM: return WriteFault::OutOfMemory;
    case EFBIG: return WriteFault::TooLarge;
    case EIO:
    case EREMOTEIO:
    case ESTALE:
    case ETIMEDOUT:
    case ENOLINK:
    case ECOMM:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
    case ECONNREFUSED: return WriteFault::DiskError;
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
