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
    std::string accessList;  // empty if it has none, or if it could not be read
};

// The file `name` of an open folder that a write is to replace, if one is there. One that is read-only, or
// that this account may not write, is not replaced at all. Gives 0, or the errno that refuses the write.
int LookAtReplaced(int folder, const std::string& name, std::optional<ReplacedFile>& replaced);

// Gives the new, open file the owner, the group, the permissions and the list of the one that it replaces, as
// far as this account may give them.
void TakeOver(int file, const ReplacedFile& replaced);
