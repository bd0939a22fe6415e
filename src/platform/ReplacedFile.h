#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

// The file that a save replaces, and what the player made of it, so that the new file can be given the same:
// who owns it, what its mode and its list of who else may use it let others do, and what this account may do
// with it.
struct ReplacedFile {
    struct stat info {};
    mode_t allowed = 0;      // what this account may do with it, as the bits of a mode's owner
    std::string accessList;  // empty if it has none
};

// What a look at the place of the file that a write is to replace found.
struct ReplacedLook {
    std::optional<ReplacedFile> replaced;  // nothing if no regular file is there
    int refusal = 0;  // the errno that refuses the write, or 0: EACCES for a file that may not be replaced
    // Whether the refusal is a failure to read what the player made of the file: a new file would lose that,
    // so it is kept as it is.
    bool bUnread = false;
};

// Looks at the file `name` of an open folder that a write is to replace, if one is there. Interrupted calls
// are made again; any other failure refuses the write.
ReplacedLook LookAtReplaced(int folder, const std::string& name);

// Gives the new, open file `name` the owner, the group, the permissions and the list of the one that it
// replaces, as far as this account may give them. Gives 0, or the errno of a failure to give what it may.
int TakeOver(int file, const std::string& name, const ReplacedFile& replaced);
