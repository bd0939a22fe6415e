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

#include "platform/Files.h"

namespace {
// A file's own list of who else may use it, beyond its mode, as the system keeps it.
constexpr const char* ACCESS_LIST = "system.posix_acl_access";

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

}  // namespace

int LookAtReplaced(int folder, const std::string& name, std::optional<ReplacedFile>& replaced) {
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
    replaced = ReplacedFile{info, static_cast<mode_t>(bReadable ? 06 : 02), AccessListOf(folder, name)};
    return 0;
}

// The new file takes the owner, the group, the permissions and the list of others who may use it of the one
// that it replaces, as far as this account may give them; the bits that would run a program as its owner or
// group, meaningless on a save, are not passed on. A file that this account must own itself lets it do what
// it might do with the old one, which may have been nothing as its owner: else the next save, or the next
// start, would be refused. One that stays in a group of this account's gives that group no more than the old
// one gave everyone, as its members may have been no more than that to it.
void TakeOver(int file, const ReplacedFile& replaced) {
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
