#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>

namespace {

constexpr int FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view TEMPORARY_ENDING = ".tmp";

// A name that nobody can guess beforehand, opened only if nothing, not even a link, is there yet: what is
// written can reach no file but a new one of this game's own.
int CreateTemporary(int folder, const std::string& name, std::string& temporary) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x%08x", entropy(), entropy());
        temporary = name + suffix + std::string(TEMPORARY_ENDING);
        const int file =
            openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file >= 0 || errno != EEXIST) return file;
    }
    return -1;
}

// Keeps the first failure's errno, as later calls may overwrite it.
int Failure(int error, int folder, const std::string& temporary) {
    unlinkat(folder, temporary.c_str(), 0);
    return error != 0 ? error : EIO;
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

std::optional<std::string> ReadOpenFile(int file, std::size_t maxBytes) {
    struct stat info {};
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return std::nullopt;

    std::string contents(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t got =
            pread(file, contents.data() + done, contents.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    return contents;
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
    std::string temporary;
    const int file = CreateTemporary(folder, name, temporary);
    if (file < 0) return errno != 0 ? errno : EEXIST;

    int error = WriteAll(file, contents) && fsync(file) == 0 ? 0 : errno;
    if (close(file) != 0 && error == 0) error = errno;
    if (error != 0) return Failure(error, folder, temporary);
    if (renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
        return Failure(errno, folder, temporary);
    fsync(folder);
    return 0;
}

// A save renames its file into place and deletes what it leaves, so the probe does both: a folder that lets
// files be made but not renamed or deleted, as an append-only one does, would fill with copies of the game.
int TryMakingFile(int folder) {
    std::string temporary;
    const int file = CreateTemporary(folder, "probe.json", temporary);
    if (file < 0) return errno != 0 ? errno : EEXIST;
    close(file);
    std::string renamed;
    const int target = CreateTemporary(folder, "probe.json", renamed);
    if (target < 0) return Failure(errno, folder, temporary);
    close(target);
    if (renameat(folder, temporary.c_str(), folder, renamed.c_str()) != 0) {
        const int error = errno;
        unlinkat(folder, renamed.c_str(), 0);
        return Failure(error, folder, temporary);
    }
    return unlinkat(folder, renamed.c_str(), 0) == 0 ? 0 : errno;
}

void RemoveTemporaryFiles(int folder) {
    const int listing = openat(folder, ".", FOLDER_FLAGS);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0) close(listing);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name.ends_with(TEMPORARY_ENDING) && name.find(".json.") != std::string_view::npos) {
            unlinkat(folder, entry->d_name, 0);
        }
    }
    closedir(entries);
}
