#pragma once

#include <filesystem>
#include <stdexcept>

// Thrown when another process already holds the lock of a folder.
class FolderInUse : public std::runtime_error {
public:
    FolderInUse() : std::runtime_error("the game is already running with these saves") {}
};

// Lets one game at a time write a folder of stores, so that two running at once cannot overwrite each other's
// progress. The lock is the kernel's, on a file in the folder held open by this object: it ends with the
// process however that ends, and a killed game leaves nothing behind that could keep the next one out.
class FolderLock {
public:
    // Makes the folder if need be, takes its lock and then deletes the temporary files that a killed game
    // left there. Throws FolderInUse, having written nothing, if another process holds the lock. A folder
    // that cannot even hold the lock file can hold no save either, so the game goes on without a lock.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool IsHeld() const { return m_handle >= 0; }

private:
    int m_handle = -1;
};
