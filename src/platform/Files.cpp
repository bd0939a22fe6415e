#include "platform/Files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <utility>

namespace {

std::function<int(DiskCall, const std::string&)>& DiskCallCheck() {
    static std::function<int(DiskCall, const std::string&)> check;
    return check;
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
    if (DiskCallRefusal(DiskCall::Status, name) != 0 || fstat(file, &before) != 0) {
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
            DiskCallRefusal(DiskCall::Read, name) != 0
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
    if (DiskCallRefusal(DiskCall::Status, name) != 0 || fstat(file, &after) != 0) {
        found.error = errno;
        return found;
    }
    if (done != static_cast<std::size_t>(before.st_size) || !IsSameFile(before, after)) return found;
    bytes.resize(done);
    found.status = Whole;
    return found;
}

int FindAppendOnly(int folder, bool& bAppendOnly) {
    int flags = 0;
    bAppendOnly = false;
    if (DiskCallRefusal(DiskCall::Status, ".") != 0 || ioctl(folder, FS_IOC_GETFLAGS, &flags) != 0) {
        return errno == ENOTTY || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL ? 0 : errno;
    }
    bAppendOnly = (flags & FS_APPEND_FL) != 0;
    return 0;
}

bool IsAppendOnly(int folder) {
    bool bAppendOnly = false;
    return FindAppendOnly(folder, bAppendOnly) == 0 && bAppendOnly;
}

// A save makes a file, renames it into place and deletes what it leaves. A folder that takes new files but
// lets none be renamed or deleted, as an append-only one does, is found by its mark: a file made to find out
// could never be deleted again. The other refusals come from the folder's mode and the disk, which a file
// without a name, gone as soon as it is closed, finds out.
int TryMakingFile(int folder) {
    if (IsAppendOnly(folder)) return EPERM;
    if (DiskCallRefusal(DiskCall::Access, ".") != 0 || faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        return errno;
    }
    if (DiskCallRefusal(DiskCall::Create, "") != 0) return errno;
    const int file = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (file >= 0) {
        close(file);
        return 0;
    }
    // A disk that cannot make such files has been asked all that can be asked of it without leaving one.
    return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? 0 : errno;
}

int OpenInFolder(int folder, const std::string& name) {
    int file = -1;
    do {
        file = DiskCallRefusal(DiskCall::Open, name) != 0
                   ? -1
                   : openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (file < 0 && errno == EINTR);
    return file;
}

int StatInFolder(int folder, const std::string& name, struct stat& info, bool bFollow) {
    if (DiskCallRefusal(DiskCall::Status, name) != 0) return errno;
    return fstatat(folder, name.c_str(), &info, bFollow ? 0 : AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int RenameInFolder(int folder, const std::string& from, const std::string& to) {
    if (DiskCallRefusal(DiskCall::Rename, from) != 0) return errno;
    return renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
}

int DeleteInFolder(int folder, const std::string& name) {
    if (DiskCallRefusal(DiskCall::Delete, name) != 0) return errno;
    return unlinkat(folder, name.c_str(), 0) == 0 ? 0 : errno;
}

int DiskCallRefusal(DiskCall call, const std::string& name) {
    const auto& check = DiskCallCheck();
    const int error = check ? check(call, name) : 0;
    errno = error;
    return error;
}

void CheckDiskCalls(std::function<int(DiskCall call, const std::string& name)> check) {
    DiskCallCheck() = std::move(check);
}
