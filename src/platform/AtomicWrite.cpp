// Writing a file whole or not at all, by a temporary file renamed over it, and clearing away the temporary
// files that a killed run left.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/Files.h"
#include "platform/ReplacedFile.h"

namespace {

constexpr int FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

bool WriteAll(int file, std::string_view bytes, const std::string& name) {
    while (!bytes.empty()) {
        const ssize_t written =
            DiskCallRefusal(DiskCall::Write, name) != 0 ? -1 : write(file, bytes.data(), bytes.size());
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
    while ((result = DiskCallRefusal(DiskCall::Sync, name) != 0 ? -1 : fsync(file)) != 0 && errno == EINTR) {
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
            file = DiskCallRefusal(DiskCall::Create, temporary) != 0
                       ? -1
                       : openat(folder, temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        } while (file < 0 && errno == EINTR);
        if (file >= 0 || errno != EEXIST) return file;
    }
    errno = EEXIST;
    return -1;
}

// Keeps the first failure's errno, as later calls may overwrite it.
int Failure(int error, int folder, const std::string& temporary) {
    (void)DeleteInFolder(folder, temporary);
    return error != 0 ? error : EIO;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const auto parent = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const int folder = open(parent.c_str(), FOLDER_FLAGS);
    if (folder < 0) return false;
    const WriteOutcome outcome = WriteFileAtomically(folder, path.filename().string(), contents);
    close(folder);
    return outcome.error == 0;
}

// A rename is only safe from a power cut once its folder has been synced.
WriteOutcome WriteFileAtomically(int folder, const std::string& name, std::string_view contents) {
    const ReplacedLook look = LookAtReplaced(folder, name);
    if (look.refusal != 0) return {look.refusal, look.bUnread};
    const std::optional<ReplacedFile>& replaced = look.replaced;
    // A new file of its own is made as the account's settings say; one that replaces a file begins as the
    // player's alone, so that it never shows more than the old one did.
    std::string temporary;
    const int file = CreateTemporary(folder, name, replaced ? 0600 : 0644, temporary);
    if (file < 0) return {errno != 0 ? errno : EIO};

    int error = replaced ? TakeOver(file, temporary, *replaced) : 0;
    if (error == 0) error = WriteAll(file, contents, temporary) && Sync(file, temporary) == 0 ? 0 : errno;
    // The bytes are on the disk already, so an interrupted close loses nothing.
    if (close(file) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error != 0) return {Failure(error, folder, temporary)};
    if (DiskCallRefusal(DiskCall::Rename, name) != 0 ||
        renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        // A rename says either of these of a folder at the name, and EEXIST is kept for a want of names.
        return {Failure(errno == EEXIST ? ENOTEMPTY : errno, folder, temporary)};
    }
    // The new file is in place whatever this says; a folder that failed to sync is synced by the next save.
    if (DiskCallRefusal(DiskCall::Sync, ".") == 0) fsync(folder);
    return {};
}

void RemoveTemporaryFiles(int folder) {
    const int listing = DiskCallRefusal(DiskCall::Open, ".") != 0 ? -1 : openat(folder, ".", FOLDER_FLAGS);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0) close(listing);
        return;
    }
    // Whatever else stands there, a link or a folder at such a name among them, is not the game's. A listing
    // that fails leaves the rest for a later start.
    const auto next = [&] { return DiskCallRefusal(DiskCall::Read, ".") != 0 ? nullptr : readdir(entries); };
    while (const dirent* entry = next()) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (!IsTemporaryName(name) || StatInFolder(folder, name, info, /*bFollow=*/false) != 0 ||
            !S_ISREG(info.st_mode)) {
            continue;
        }
        (void)DeleteInFolder(folder, name);
    }
    closedir(entries);
}
