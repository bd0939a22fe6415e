#include "platform/Files.h"

#include <dirent.h>
#include <endian.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <utility>

namespace {

constexpr int FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::function<int(DiskCall, const std::string&)>& DiskCallCheck() {
    static std::function<int(DiskCall, const std::string&)> check;
    return check;
}

// The errno with which a test has a call fail, or 0.
int Refusal(DiskCall call, const std::string& name) {
    const auto& check = DiskCallCheck();
    const int error = check ? check(call, name) : 0;
    errno = error;
    return error;
}

bool WriteAll(int file, std::string_view bytes, const std::string& name) {
    while (!bytes.empty()) {
        const ssize_t written =
            Refusal(DiskCall::Write, name) != 0 ? -1 : write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

int Sync(int file, const std::string& name) {
    int result = 0;
    while ((result = Refusal(DiskCall::Sync, name) != 0 ? -1 : fsync(file)) != 0 && errno == EINTR) {
    }
    return result;
}

// A temporary file is named for the file that it is to replace, a dot, this many hexadecimal digits and the
// ending. Only the JSON files of a folder are written so.
constexpr std::size_t TEMPORARY_DIGITS = 16;
constexpr std::string_view TEMPORARY_ENDING = ".tmp";
constexpr std::string_view REPLACED_ENDING = ".json";

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Whether CreateTemporary gives such names.
bool IsTemporaryName(std::string_view name) {
    if (!name.ends_with(TEMPORARY_ENDING)) return false;
    name.remove_suffix(TEMPORARY_ENDING.size());
    if (name.size() <= REPLACED_ENDING.size() + TEMPORARY_DIGITS + 1) return false;
    if (!std::ranges::all_of(name.substr(name.size() - TEMPORARY_DIGITS), IsHexDigit)) return false;
    name.remove_suffix(TEMPORARY_DIGITS);
    return name.ends_with(std::string(REPLACED_ENDING) + '.');
}

// A name that nobody can guess beforehand, opened only if nothing, not even a link, is there yet: what is
// written can reach no file but a new one of this game's own.
int CreateTemporary(int folder, const std::string& name, mode_t mode, std::string& temporary) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        static_assert(TEMPORARY_DIGITS == 16);
        std::snprintf(suffix, sizeof suffix, ".%08x%08x", entropy(), entropy());
        temporary = name + suffix + std::string(TEMPORARY_ENDING);
        int file = -1;
        do {
            file = Refusal(DiskCall::Create, temporary) != 0
                       ? -1
                       : openat(folder, temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        } while (file < 0 && errno == EINTR);
        if (file >= 0 || errno != EEXIST) return file;
    }
    errno = EEXIST;
    return -1;
}

// A file's own list of who else may use it, beyond its mode, as the system keeps it.
constexpr const char* ACCESS_LIST = "system.posix_acl_access";

// The file that a write replaces, and what the player made of it.
struct Replaced {
    struct stat info {};
    mode_t allowed = 0;      // what this account may do with it, as the bits of a mode's owner
    std::string accessList;  // empty if it has none, or if it could not be read
};

std::string AccessListOf(int folder, const std::string& name) {
    const int file = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return {};
    std::string list;
    const ssize_t size = fgetxattr(file, ACCESS_LIST, nullptr, 0);
    if (size > 0) {
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = fgetxattr(file, ACCESS_LIST, list.data(), list.size());
        list.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    close(file);
    return list;
}

// The permissions that a list gives one kind of its entries, which a list has one of, such as the owner's.
class ListEntry {
public:
    ListEntry(std::string& list, unsigned kind) : m_list(list) {
        constexpr std::size_t header = sizeof(posix_acl_xattr_header);
        if (list.size() < header || (list.size() - header) % sizeof m_entry != 0) return;
        for (std::size_t at = header; at < list.size(); at += sizeof m_entry) {
            std::memcpy(&m_entry, list.data() + at, sizeof m_entry);
            if (le16toh(m_entry.e_tag) == kind) {
                m_at = at;
                return;
            }
        }
    }
    bool IsThere() const { return m_at.has_value(); }
    mode_t Permissions() const { return le16toh(m_entry.e_perm) & 07; }
    void SetPermissions(mode_t permissions) {
        if (!m_at) return;
        m_entry.e_perm = htole16(static_cast<std::uint16_t>(permissions & 07));
        std::memcpy(m_list.data() + *m_at, &m_entry, sizeof m_entry);
    }

private:
    std::string& m_list;
    std::optional<std::size_t> m_at;
    posix_acl_xattr_entry m_entry{};
};

// The file that a write replaces, if one is there: what the player made of it is kept, and one that is
// read-only, or that this account may not write, is not replaced at all. Gives 0, or the errno that refuses
// the write.
int LookAtReplaced(int folder, const std::string& name, std::optional<Replaced>& replaced) {
    struct stat info {};
    const int error = StatInFolder(folder, name, info, /*bFollow=*/false);
    if (error == ENOENT) return 0;
    if (error != 0) return error;
    if (!S_ISREG(info.st_mode)) return 0;
    // Root may write anything, so a file that nobody may write is read-only for root as well.
    if ((info.st_mode & 0222) == 0) return EACCES;
    if (faccessat(folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0 && errno == EACCES) {
        return EACCES;
    }
    // Only a clear refusal says that it may not be read: a new file of the player's that they could not read
    // would keep the game from its save at the next start.
    const bool bReadable =
        faccessat(folder, name.c_str(), R_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0 || errno != EACCES;
    replaced = Replaced{info, static_cast<mode_t>(bReadable ? 06 : 02), AccessListOf(folder, name)};
    return 0;
}

// The new file takes the owner, the group, the permissions and the list of others who may use it of the one
// that it replaces, as far as this account may give them; the bits that would run a program as its owner or
// group, meaningless on a save, are not passed on. A file that this account must own itself lets it do what
// it might do with the old one, which may have been nothing as its owner: else the next save, or the next
// start, would be refused. One that stays in a group of this account's gives that group no more than the old
// one gave everyone, as its members may have been no more than that to it.
void TakeOver(int file, const Replaced& replaced) {
    const struct stat& old = replaced.info;
    if (fchown(file, old.st_uid, old.st_gid) != 0) (void)fchown(file, static_cast<uid_t>(-1), old.st_gid);
    struct stat now {};
    const bool bKnown = fstat(file, &now) == 0;
    const mode_t everyone = old.st_mode & 07;
    mode_t owner = (old.st_mode >> 6) & 07;
    mode_t group = (old.st_mode >> 3) & 07;
    std::string list = replaced.accessList;
    ListEntry ownerEntry(list, ACL_USER_OBJ);
    ListEntry groupEntry(list, ACL_GROUP_OBJ);
    // With a list, the group's bits of the mode are the most that an entry for someone but the owner or
    // everyone gives; the group's own are in the list.
    const mode_t most = group;
    if (groupEntry.IsThere()) group = groupEntry.Permissions() & most;
    if (!bKnown || now.st_uid != old.st_uid) owner = replaced.allowed;
    if (!bKnown || now.st_gid != old.st_gid) group &= everyone;
    ownerEntry.SetPermissions(owner);
    groupEntry.SetPermissions(group);
    // Until the list is set, the group's bits are what the group itself may do.
    (void)fchmod(file, owner << 6 | group << 3 | everyone);
    if (ownerEntry.IsThere() && groupEntry.IsThere()) {
        (void)fsetxattr(file, ACCESS_LIST, list.data(), list.size(), 0);
    }
}

// Keeps the first failure's errno, as later calls may overwrite it.
int Failure(int error, int folder, const std::string& temporary) {
    unlinkat(folder, temporary.c_str(), 0);
    return error != 0 ? error : EIO;
}

bool IsSameFile(const struct stat& before, const struct stat& after) {
    return before.st_ino == after.st_ino && before.st_size == after.st_size &&
           before.st_mtim.tv_sec == after.st_mtim.tv_sec && before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > maxBytes) return std::nullopt;

    std::string contents(size, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(contents.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return contents;
}

// The file is read to its end, not to the size that it had when it was opened, and is looked at again after:
// one that another program writes in place meanwhile is not taken for the bytes of a damaged one.
FileContents ReadOpenFile(int file, std::size_t maxBytes, const std::string& name) {
    using enum FileContents::Status;
    FileContents found;
    struct stat before {};
    if (Refusal(DiskCall::Status, name) != 0 || fstat(file, &before) != 0) {
        found.error = errno;
        return found;
    }
    if (!S_ISREG(before.st_mode)) {
        found.status = NotAFile;
        return found;
    }
    if (static_cast<std::uintmax_t>(before.st_size) > maxBytes) {
        found.status = TooLarge;
        return found;
    }

    std::string& bytes = found.bytes;
    bytes.resize(static_cast<std::size_t>(before.st_size) + 1);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            Refusal(DiskCall::Read, name) != 0
                ? -1
                : pread(file, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            found.error = errno;
            return found;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    struct stat after {};
    if (Refusal(DiskCall::Status, name) != 0 || fstat(file, &after) != 0) {
        found.error = errno;
        return found;
    }
    if (done != static_cast<std::size_t>(before.st_size) || !IsSameFile(before, after)) return found;
    bytes.resize(done);
    found.status = Whole;
    return found;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const auto parent = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const int folder = open(parent.c_str(), FOLDER_FLAGS);
    if (folder < 0) return false;
    const int error = WriteFileAtomically(folder, path.filename().string(), contents);
    close(folder);
    return error == 0;
}

// A rename is only safe from a power cut once its folder has been synced.
int WriteFileAtomically(int folder, const std::string& name, std::string_view contents) {
    std::optional<Replaced> replaced;
    if (const int refusal = LookAtReplaced(folder, name, replaced); refusal != 0) return refusal;
    // A new file of its own is made as the account's settings say; one that replaces a file begins as the
    // player's alone, so that it never shows more than the old one did.
    std::string temporary;
    const int file = CreateTemporary(folder, name, replaced ? 0600 : 0644, temporary);
    if (file < 0) return errno != 0 ? errno : EIO;
    if (replaced) TakeOver(file, *replaced);

    int error = WriteAll(file, contents, temporary) && Sync(file, temporary) == 0 ? 0 : errno;
    // The bytes are on the disk already, so an interrupted close loses nothing.
    if (close(file) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error != 0) return Failure(error, folder, temporary);
    if (Refusal(DiskCall::Rename, name) != 0 ||
        renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        // A rename says either of these of a folder at the name, and EEXIST is kept for a want of names.
        return Failure(errno == EEXIST ? ENOTEMPTY : errno, folder, temporary);
    }
    fsync(folder);
    return 0;
}

bool IsAppendOnly(int folder) {
    int flags = 0;
    return ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
}

// A save makes a file, renames it into place and deletes what it leaves. A folder that takes new files but
// lets none be renamed or deleted, as an append-only one does, is found by its mark: a file made to find out
// could never be deleted again. The other refusals come from the folder's mode and the disk, which a file
// without a name, gone as soon as it is closed, finds out.
int TryMakingFile(int folder) {
    if (IsAppendOnly(folder)) return EPERM;
    if (faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) return errno;
    if (Refusal(DiskCall::Create, "") != 0) return errno;
    const int file = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (file >= 0) {
        close(file);
        return 0;
    }
    // A disk that cannot make such files has been asked all that can be asked of it without leaving one.
    return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? 0 : errno;
}

void RemoveTemporaryFiles(int folder) {
    const int listing = openat(folder, ".", FOLDER_FLAGS);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0) close(listing);
        return;
    }
    // Whatever else stands there, a link or a folder at such a name among them, is not the game's.
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (!IsTemporaryName(name) || fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode)) {
            continue;
        }
        if (Refusal(DiskCall::Delete, name) == 0) unlinkat(folder, name.c_str(), 0);
    }
    closedir(entries);
}

int OpenInFolder(int folder, const std::string& name) {
    int file = -1;
    do {
        file = Refusal(DiskCall::Open, name) != 0
                   ? -1
                   : openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (file < 0 && errno == EINTR);
    return file;
}

int StatInFolder(int folder, const std::string& name, struct stat& info, bool bFollow) {
    if (Refusal(DiskCall::Status, name) != 0) return errno;
    return fstatat(folder, name.c_str(), &info, bFollow ? 0 : AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

void CheckDiskCalls(std::function<int(DiskCall call, const std::string& name)> check) {
    DiskCallCheck() = std::move(check);
}
