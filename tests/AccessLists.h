#pragma once

#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/xattr.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// Where the system keeps a file's list of who else may use it, as the extended attribute holds it.
inline constexpr const char* ACCESS_LIST = "system.posix_acl_access";

// One entry of such a list: its kind (ACL_USER_OBJ and the others), what it lets do, and whom it names.
using AccessEntry = std::array<unsigned, 3>;

// The list that lets the owner, one named account, the group, any but the owner (its mask) and everyone else
// do so much each.
inline std::vector<AccessEntry> AccessListFor(unsigned owner, unsigned named, unsigned namedId,
                                              unsigned group, unsigned most, unsigned everyone) {
    constexpr unsigned NOBODY = ACL_UNDEFINED_ID;
    return {{ACL_USER_OBJ, owner, NOBODY},
            {ACL_USER, named, namedId},
            {ACL_GROUP_OBJ, group, NOBODY},
            {ACL_MASK, most, NOBODY},
            {ACL_OTHER, everyone, NOBODY}};
}

// Gives the file the list. Returns the error, or 0.
inline int SetAccessList(const std::filesystem::path& file, const std::vector<AccessEntry>& entries) {
    std::string bytes(sizeof(posix_acl_xattr_header), '\0');
    const posix_acl_xattr_header header{POSIX_ACL_XATTR_VERSION};
    std::memcpy(bytes.data(), &header, sizeof header);
    for (const auto& [kind, permissions, id] : entries) {
        const posix_acl_xattr_entry entry{static_cast<__le16>(kind), static_cast<__le16>(permissions), id};
        bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    return setxattr(file.c_str(), ACCESS_LIST, bytes.data(), bytes.size(), 0) == 0 ? 0 : errno;
}

// The file's list, or none where it has none of its own.
inline std::vector<AccessEntry> AccessListOf(const std::filesystem::path& file) {
    char list[512];
    const ssize_t size = lgetxattr(file.c_str(), ACCESS_LIST, list, sizeof list);
    std::vector<AccessEntry> entries;
    for (ssize_t at = sizeof(posix_acl_xattr_header); at + 8 <= size; at += 8) {
        posix_acl_xattr_entry entry{};
        std::memcpy(&entry, list + at, sizeof entry);
        entries.push_back({entry.e_tag, entry.e_perm, entry.e_id});
    }
    return entries;
}
