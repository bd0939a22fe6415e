#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>

namespace {

bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A rename is only safe from a power cut once its folder has been synced.
void SyncFolder(const std::filesystem::path& folder) {
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    fsync(handle);
    close(handle);
}

constexpr std::string_view TEMPORARY_ENDING = ".tmp";

// A name that nobody can guess beforehand, opened only if nothing, not even a link, is there yet: what is
// written can reach no file but a new one of this game's own.
int CreateTemporary(const std::filesystem::path& path, std::string& name) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x%08x", entropy(), entropy());
        name = path.string() + suffix + std::string(TEMPORARY_ENDING);
        const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file >= 0 || errno != EEXIST) return file;
    }
    return -1;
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

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);

    std::string temporary;
    const int file = CreateTemporary(path, temporary);
    if (file < 0) return false;

    const bool bWritten = WriteAll(file, contents) && fsync(file) == 0;
    if (close(file) != 0 || !bWritten || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

void RemoveTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.ends_with(TEMPORARY_ENDING) && name.find(".json.") != std::string::npos) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}
