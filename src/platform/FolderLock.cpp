/*
 * Holds an flock on a file in the folder for as long as the object lives. Failing to open or lock
 * that file leaves the object without a lock; only a lock held elsewhere throws.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Files.h"

namespace {

constexpr const char* LOCK_FILE = "brondel.lock";

// A read-only folder still lets a lock be taken on a lock file that is already there.
int OpenLockFile(const std::filesystem::path& file) {
    // Without O_CLOEXEC a program started from this process would inherit the handle and could
    // keep the lock alive.
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    const int handle = open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    return handle >= 0 ? handle : open(file.c_str(), O_RDONLY | flags);
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    const int handle = OpenLockFile(folder / LOCK_FILE);
    if (handle < 0) return;
    int result = 0;
    while ((result = flock(handle, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        // Read before close, which may change errno.
        const bool bTaken = errno == EWOULDBLOCK;
        close(handle);
        if (bTaken) throw FolderInUse();
        return;
    }
    m_handle = handle;
    RemoveTemporaryFiles(folder);
}

FolderLock::~FolderLock() {
    if (m_handle >= 0) close(m_handle);
}
