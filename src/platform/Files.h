#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct stat;

// The contents of a regular file; nothing if it cannot be read or is larger than `maxBytes`.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes = 64 << 20);

// What reading a whole file that is open already found.
struct FileContents {
    enum class Status {
        Whole,     // every byte is in `bytes`
        NotAFile,  // it is a folder, a pipe, a device or the like
        TooLarge,  // it holds more than was allowed
        NotRead,   // the system failed to read it, or it changed while it was read: `error` says which
    };
    Status status = Status::NotRead;
    std::string bytes;
    int error = 0;  // for NotRead, the errno of the failure, or 0 if the file changed under the reader
};
// `name` is what the file is called, for the check of disk calls below.
FileContents ReadOpenFile(int file, std::size_t maxBytes, const std::string& name = {});

// Writes a temporary file, syncs it and renames it over `path`, making folders as needed. Whatever happens,
// `path` holds either all of its old contents or all of the new, and is never made a link. A file that is
// replaced keeps its permissions, and its owner and group where this account may keep them; one that is
// read-only, or that this account may not write, is not replaced at all.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);
// What became of a write to a file of an open folder.
struct WriteOutcome {
    // 0, or the errno of what refused it; EEXIST only if no name was free for the temporary file, EACCES for
    // a file that may not be replaced.
    int error = 0;
    // Whether the write was refused because what the player made of the file that it was to replace, its
    // owner, group, mode or list of who else may use it, could not be read. That file is left as it is.
    bool bOldFileUnread = false;
};
// The same for the file `name` of an open folder.
[[nodiscard]] WriteOutcome WriteFileAtomically(int folder, const std::string& name,
                                               std::string_view contents);

// Whether new files may be made in an open folder, and replaced and deleted as a save does, found out without
// leaving anything behind. Gives 0, or the errno of the refusal: EPERM for a folder that keeps whatever is
// put in it (one marked append-only), which the caller may ask about with IsAppendOnly.
int TryMakingFile(int folder);
// Whether an open folder bears that mark: 0, or the errno of a failure to find out. A disk that keeps no such
// marks has none.
int FindAppendOnly(int folder, bool& bAppendOnly);
bool IsAppendOnly(int folder);

// Deletes the temporary files that writes to the JSON files of an open folder left behind when their process
// was killed: regular files named as those writes name them, and nothing else. Only for a folder that no
// other process writes to. One that cannot be deleted is left, as harmless.
void RemoveTemporaryFiles(int folder);

// The calls by which a save folder and its files reach the disk.
enum class DiskCall {
    Open,
    Status,
    Read,
    Create,
    Write,
    Sync,
    Rename,
    Delete,
    Access,          // asking what this account may do with a file or folder
    ReadList,        // reading a file's list of who else may use it
    SetPermissions,  // giving a new file an owner, a group, a mode or such a list
    MakeFolder,
    Lock,
};

// Opens the file `name` of an open folder for reading, without waiting on a pipe or taking a terminal.
int OpenInFolder(int folder, const std::string& name);
// What stands at the name `name` of an open folder, and what the link there leads to if `bFollow`. Gives 0,
// or the errno of the failure.
int StatInFolder(int folder, const std::string& name, struct stat& info, bool bFollow);
// Renames the file `from` of an open folder to `to`, which the check of disk calls sees as a call for `from`,
// and deletes the file `name` of one. Each gives 0, or the errno of the failure.
int RenameInFolder(int folder, const std::string& from, const std::string& to);
int DeleteInFolder(int folder, const std::string& name);

// The errno with which the check below has the call `call` for `name` fail, or 0; errno is set to it. Every
// call by which a save folder or its files reach the disk asks this first.
int DiskCallRefusal(DiskCall call, const std::string& name);

// For tests: a check that sees each of those calls, and the name it is for, before it is made. It gives an
// errno for the call to fail with, as a sick disk or a crowded system would, or 0 to let it through; it may
// also end the process there, as a kill would. An empty check lets every call through.
void CheckDiskCalls(std::function<int(DiskCall call, const std::string& name)> check);
