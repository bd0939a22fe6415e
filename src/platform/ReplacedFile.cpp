#include "platform/ReplacedFile.h"

#include <endian.h>
#include <fcntl.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/Files.h"

namespace {

// A file's own list of who else may use it, beyond its mode, as the system keeps it.
constexpr const char* ACCESS_LIST = "system.posix_acl_access";
// How often a list that changes while it is read is asked for again.
constexpr int LIST_TRIES = 8;

// Gives 0, or the errno of the failure; an interrupted call is made again.
int Made(DiskCall call, const std::string& name, const std::function<int()>& make) {
    int result = 0;
    while ((result = DiskCallRefusal(call, name) != 0 ? -1 : make()) < 0 && errno == EINTR) {
    }
    return result < 0 ? (errno != 0 ? errno : EIO) : 0;
}

// Whether this account may do `what` with the file: 0, or the errno that says why not.
int AccessTo(int folder, const std::string& name, int what) {
    return Made(DiskCall::Access, name,
                [&] { return faccessat(folder, name.c_str(), what, AT_EACCESS | AT_SYMLINK_NOFOLLOW); });
}

// The list of an open file, which is empty if it has none, or if its disk keeps none. Gives 0, or the errno
// of the failure.
int ReadList(int file, const std::string& name, std::string& list) {
    list.clear();
    for (int attempt = 0; attempt < LIST_TRIES; ++attempt) {
        ssize_t size = 0;
        int error = Made(DiskCall::ReadList, name,
                         [&] { return static_cast<int>(size = fgetxattr(file, ACCESS_LIST, nullptr, 0)); });
        if (error == ENODATA || error == EOPNOTSUPP) return 0;
        if (error != 0) return error;
        list.resize(static_cast<std::size_t>(size));
        if (size == 0) return 0;
        error = Made(DiskCall::ReadList, name, [&] {
            return static_cast<int>(size = fgetxattr(file, ACCESS_LIST, list.data(), list.size()));
        });
        if (error == 0) {
            list.resize(static_cast<std::size_t>(size));
            return 0;
        }
        // The list was taken away, or grew, since its size was asked.
        if (error == ENODATA) {
            list.clear();
            return 0;
        }
        if (error != ERANGE) return error;
    }
    return ERANGE;
}

// The list is read from the file itself, opened as this account may open it: one that it may only write is
// opened for writing, which changes nothing in it.
int ReadAccessList(int folder, const std::string& name, bool bReadable, std::string& list) {
    const int flags = (bReadable ? O_RDONLY : O_WRONLY) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int file = -1;
    const int error = Made(DiskCall::Open, name, [&] { return file = openat(folder, name.c_str(), flags); });
    if (error != 0) return error;
    const int failure = ReadList(file, name, list);
    close(file);
    return failure;
}

ReplacedLook Refused(int error, bool bUnread) {
    return {std::nullopt, error != 0 ? error : EIO, bUnread};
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

}  // namespace

// What cannot be read of the old file is not guessed at, as the new one would then let the wrong accounts in
// or keep the right ones out: the old one is kept as it is.
ReplacedLook LookAtReplaced(int folder, const std::string& name) {
    struct stat info {};
    int error = 0;
    while ((error = StatInFolder(folder, name, info, /*bFollow=*/false)) == EINTR) {
    }
    if (error == ENOENT) return {};
    if (error != 0) return Refused(error, /*bUnread=*/true);
    if (!S_ISREG(info.st_mode)) return {};
    // Root may write anything, so a file that nobody may write is read-only for root as well.
    if ((info.st_mode & 0222) == 0) return Refused(EACCES, false);
    const int writable = AccessTo(folder, name, W_OK);
    // These say that it may not be written, not that it could not be found out.
    if (writable == EACCES || writable == EPERM || writable == EROFS || writable == ETXTBSY) {
        return Refused(writable, false);
    }
    if (writable != 0) return Refused(writable, true);
    const int readable = AccessTo(folder, name, R_OK);
    if (readable != 0 && readable != EACCES) return Refused(readable, true);
    ReplacedFile replaced{info, static_cast<mode_t>(readable == 0 ? 06 : 02), {}};
    error = ReadAccessList(folder, name, readable == 0, replaced.accessList);
    if (error != 0) return Refused(error, true);
    return {std::move(replaced)};
}

// The new file takes the owner, the group, the permissions and the list of others who may use it of the one
// that it replaces, as far as this account may give them; the bits that would run a program as its owner or
// group, meaningless on a save, are not passed on. A file that this account must own itself lets it do what
// it might do with the old one, which may have been nothing as its owner: else the next save, or the next
// start, would be refused. One that stays in a group of this account's gives that group no more than the old
// one gave everyone, as its members may have been no more than that to it. A refusal to give the new file the
// old one's owner or group is no failure: it is then this account's, or its group, and is given no more than
// that allows. Any other failure fails the write, which leaves the old file as it was.
int TakeOver(int file, const std::string& name, const ReplacedFile& replaced) {
    const struct stat& old = replaced.info;
    const auto isRefusal = [](int error) { return error == EPERM || error == EINVAL; };
    int error = Made(DiskCall::SetPermissions, name, [&] { return fchown(file, old.st_uid, old.st_gid); });
    if (isRefusal(error)) {
        error = Made(DiskCall::SetPermissions, name,
                     [&] { return fchown(file, static_cast<uid_t>(-1), old.st_gid); });
        if (isRefusal(error)) error = 0;
    }
    if (error != 0) return error;
    struct stat now {};
    if (const int unseen = Made(DiskCall::Status, name, [&] { return fstat(file, &now); })) return unseen;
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
    if (now.st_uid != old.st_uid) owner = replaced.allowed;
    if (now.st_gid != old.st_gid) group &= everyone;
    ownerEntry.SetPermissions(owner);
    groupEntry.SetPermissions(group);
    // Until the list is set, the group's bits are what the group itself may do.
    const mode_t mode = owner << 6 | group << 3 | everyone;
    error = Made(DiskCall::SetPermissions, name, [&] { return fchmod(file, mode); });
    if (error != 0) return error;
    if (ownerEntry.IsThere() && groupEntry.IsThere()) {
        return Made(DiskCall::SetPermissions, name,
                    [&] { return fsetxattr(file, ACCESS_LIST, list.data(), list.size(), 0); });
    }
    // A list that the folder gave the new file, which the old one did not have, is taken away again.
    error = Made(DiskCall::SetPermissions, name, [&] { return fremovexattr(file, ACCESS_LIST); });
    return error == ENODATA || error == EOPNOTSUPP ? 0 : error;
}
