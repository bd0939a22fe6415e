#include "platform/SaveFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/Files.h"

namespace {

using Fault = SaveFolder::Fault;

bool IsDenied(int error) {
    return error == EACCES || error == EPERM;
}

// What a failure to look at a place on the way to the folder says of it.
Fault FaultOfFailure(int error) {
    return error == ENAMETOOLONG ? Fault::PathTooLong : Fault::Failed;
}

// What a refusal to make a folder says about it.
Fault FaultOfRefusal(int error) {
    switch (error) {
    case EROFS: return Fault::ReadOnlyDisk;
    case ENOSPC:
    case EDQUOT: return Fault::DiskFull;
    case ENAMETOOLONG: return Fault::PathTooLong;
    default: return Fault::CannotMake;
    }
}

// What stands at a place, as stat or lstat says: 0, or the errno of the failure.
int StatOf(const std::filesystem::path& place, struct stat& info, bool bFollow) {
    if (DiskCallRefusal(DiskCall::Status, place) != 0) return errno;
    return (bFollow ? stat(place.c_str(), &info) : lstat(place.c_str(), &info)) == 0 ? 0 : errno;
}

struct Finding {
    Fault fault = Fault::None;
    std::filesystem::path place;
    int error = 0;
};

// Makes each missing folder of the path in turn, from the top, and says what stopped that and where.
Finding MakeFolders(const std::filesystem::path& folder) {
    const std::filesystem::path own = folder.has_filename() ? folder : folder.parent_path();
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        struct stat info {};
        const int error = StatOf(partial, info, /*bFollow=*/true);
        if (error == 0) {
            if (S_ISDIR(info.st_mode)) continue;
            return {Fault::NotAFolder, partial};
        }
        // A link that leads nowhere, or round in a circle, is itself the place at fault.
        const bool bLink = StatOf(partial, info, /*bFollow=*/false) == 0;
        if (error == ENOENT || error == ENOTDIR || error == ELOOP) {
            if (bLink || error != ENOENT) return {Fault::NotAFolder, bLink ? partial : partial.parent_path()};
        } else if (IsDenied(error)) {
            return {Fault::Closed, bLink ? partial : partial.parent_path(), error};
        } else {
            return {FaultOfFailure(error), partial, error};
        }
        // Anyone who may open the game's own folder may lock it and keep the player's game out, so it is
        // made the player's alone.
        const mode_t mode = partial == own ? 0700 : 0777;
        if ((DiskCallRefusal(DiskCall::MakeFolder, partial) != 0 || mkdir(partial.c_str(), mode) != 0) &&
            errno != EEXIST) {
            return {FaultOfRefusal(errno), partial, errno};
        }
    }
    return {};
}

bool BelongsToAnother(const std::filesystem::path& place) {
    struct stat info {};
    return StatOf(place, info, /*bFollow=*/true) == 0 && info.st_uid != geteuid();
}

// The owner of /proc/N can be root for a process that changed its account, so its status is asked.
std::optional<uid_t> AccountOfProcess(const std::string& pid) {
    if (pid.empty() || pid == "0" || pid.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::ifstream status("/proc/" + pid + "/status");
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string key;
        uid_t real = 0;
        uid_t effective = 0;
        if (fields >> key >> real >> effective && key == "Uid:") return effective;
    }
    return std::nullopt;
}

// The name of a process is that of its first thread.
bool IsTheGame(const std::string& pid) {
    std::ifstream name("/proc/" + pid + "/comm");
    std::string program;
    return std::getline(name, program) && program == GAME_PROCESS_NAME;
}

// Whose process holds the lock on the open folder. Anyone who may read a folder may lock it, so the player is
// to hear who keeps the game out. The kernel's list of locks names the holder, but not one that lives where
// this process cannot see it, in another namespace of processes, say; and the process that it names may have
// gone, leaving the lock to one that it handed its folder to.
FolderInUse::Holder WhoHoldsTheLock(int folder) {
    using enum FolderInUse::Holder;
    struct stat info {};
    if (DiskCallRefusal(DiskCall::Status, ".") != 0 || fstat(folder, &info) != 0) return Unknown;
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advice, mode, pid, place;
        fields >> number >> kind >> advice >> mode >> pid >> place;
        if (kind != "FLOCK" || place != wanted) continue;
        const std::optional<uid_t> account = AccountOfProcess(pid);
        if (!account) return Unknown;
        if (*account != geteuid()) return AnotherAccount;
        return IsTheGame(pid) ? TheGame : OtherProgram;
    }
    return Unknown;
}

}  // namespace

void NameProcessAsTheGame() {
    prctl(PR_SET_NAME, GAME_PROCESS_NAME, 0, 0, 0);
}

SaveFolder::SaveFolder(const std::filesystem::path& folder, Locking locking) : m_path(folder) {
    if (!folder.empty()) Open(locking);
    m_bOthers = m_fault != Fault::None && m_fault != Fault::NoFolder && BelongsToAnother(m_faultPlace);
}

void SaveFolder::Open(Locking locking) {
    // A save past the account's limit on the size of files is then refused and told, rather than ending the
    // game with a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    const Finding found = MakeFolders(m_path);
    m_fault = found.fault;
    m_faultPlace = found.place;
    m_error = found.error;
    if (m_fault != Fault::None) return;

    m_faultPlace = m_path;
    m_handle = DiskCallRefusal(DiskCall::Open, m_path) != 0
                   ? -1
                   : open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Reading the names in a folder is not enough: its files can be opened only if it may be searched too.
    if (m_handle < 0 || DiskCallRefusal(DiskCall::Access, m_path) != 0 ||
        faccessat(m_handle, ".", R_OK | X_OK, AT_EACCESS) != 0) {
        m_error = errno;
        if (IsDenied(m_error)) {
            m_fault = Fault::Closed;
        } else {
            m_fault = m_error == ENOTDIR || m_error == ELOOP ? Fault::NotAFolder : FaultOfFailure(m_error);
        }
        Release();
        return;
    }
    if (locking == Locking::Exclusive && !Lock()) {
        m_fault = Fault::NoLock;
        return;
    }
    // A full disk, or one that fails now and then, is not a fault of the folder: room may be made while the
    // game runs, and each save says what became of it.
    // A folder whose mark could not be read might keep every file that a save leaves in it for ever.
    bool bAppendOnly = false;
    const int unmarked = FindAppendOnly(m_handle, bAppendOnly);
    const int refusal = unmarked != 0 ? unmarked : TryMakingFile(m_handle);
    if (unmarked != 0) m_fault = FaultOfFailure(unmarked);
    if (refusal == EROFS) m_fault = Fault::ReadOnlyDisk;
    if (IsDenied(refusal)) m_fault = bAppendOnly ? Fault::AppendOnly : Fault::NotWritable;
    if (m_fault != Fault::None) m_error = refusal;
    if (m_fault != Fault::None && m_bLocked) {
        flock(m_handle, LOCK_UN);
        m_bLocked = false;
    }
    if (m_bLocked) RemoveTemporaryFiles(m_handle);
}

bool SaveFolder::Lock() {
    int result = 0;
    while (
        (result = DiskCallRefusal(DiskCall::Lock, m_path) != 0 ? -1 : flock(m_handle, LOCK_EX | LOCK_NB)) !=
            0 &&
        errno == EINTR) {
    }
    if (result == 0) return m_bLocked = true;
    if (errno == EWOULDBLOCK) {
        const FolderInUse::Holder holder = WhoHoldsTheLock(m_handle);
        Release();
        throw FolderInUse(holder);
    }
    m_error = errno;
    return false;
}

void SaveFolder::Release() {
    if (m_handle >= 0) close(m_handle);
    m_handle = -1;
    m_bLocked = false;
}

SaveFolder::~SaveFolder() {
    Release();
}

SaveFolder::SaveFolder(SaveFolder&& other) noexcept
    : m_path(std::move(other.m_path)),
      m_faultPlace(std::move(other.m_faultPlace)),
      m_fault(other.m_fault),
      m_error(other.m_error),
      m_handle(std::exchange(other.m_handle, -1)),
      m_bLocked(std::exchange(other.m_bLocked, false)),
      m_bOthers(other.m_bOthers) {
    other.m_fault = Fault::NoFolder;
}

SaveFolder& SaveFolder::operator=(SaveFolder&& other) noexcept {
    if (this != &other) {
        Release();
        m_path = std::move(other.m_path);
        m_faultPlace = std::move(other.m_faultPlace);
        m_fault = std::exchange(other.m_fault, Fault::NoFolder);
        m_error = other.m_error;
        m_handle = std::exchange(other.m_handle, -1);
        m_bLocked = std::exchange(other.m_bLocked, false);
        m_bOthers = other.m_bOthers;
    }
    return *this;
}
