#pragma once

#include <filesystem>
#include <stdexcept>

// What a process of the game is called, whatever the name of its file: a lock held by a process of this
// name is the game's.
inline constexpr const char* GAME_PROCESS_NAME = "brondel";
// Gives the process that name. For the first thread of a program that holds the lock on a save folder,
// before it starts any other.
void NameProcessAsTheGame();

// Thrown when another process already holds the lock of a folder.
class FolderInUse : public std::runtime_error {
public:
    // Whose process holds it, as far as the system lets that be seen.
    enum class Holder {
        TheGame,       // a game of this account
        OtherProgram,  // a program of this account that is not the game
        AnotherAccount,
        Unknown,
    };

    explicit FolderInUse(Holder holder = Holder::TheGame)
        : std::runtime_error(Words(holder)), m_holder(holder) {}
    Holder GetHolder() const { return m_holder; }

private:
    static const char* Words(Holder holder) {
        switch (holder) {
        case Holder::TheGame: return "the game is already running with these saves";
        case Holder::OtherProgram: return "another program holds the lock on these saves";
        case Holder::AnotherAccount: return "another account holds the lock on these saves";
        case Holder::Unknown: break;
        }
        return "another process holds the lock on these saves";
    }

    Holder m_holder;
};

// The folder that one run keeps its stores in, held open from start to end. Its files are reached through
// that handle rather than by their paths, so that a folder moved away or replaced while the game runs cannot
// send one game's saves into another's. Whether the folder can keep saves at all is found out as it is
// opened, so that the player can be told at the start instead of at every save.
class SaveFolder {
public:
    // Why the folder keeps no saves in this run.
    enum class Fault {
        None,
        NoFolder,      // there is no path to keep them at
        NotAFolder,    // a file or a link to nothing stands where the folder or one of its parents belongs
        CannotMake,    // the folder, or one of its parents, is missing and may not, or could not, be made
        Closed,        // the folder may not be opened or searched
        NotWritable,   // the folder can be read, but nothing may be made in it
        AppendOnly,    // files may be added to the folder, but none replaced or deleted
        ReadOnlyDisk,  // the disk takes no writes at all
        DiskFull,      // too full even to make the folder, or the account's quota is used up
        PathTooLong,   // the path to the folder is longer than the system takes
        NoLock,        // the folder cannot be locked against a second game
        Failed,        // the system failed to look at or open the place: Error() says how
    };
    enum class Locking { None, Exclusive };

    // No folder: nothing is read and nothing is kept.
    SaveFolder() = default;

    // Makes the folder if need be and finds out whether it can keep saves. With Locking::Exclusive it then
    // holds the kernel's lock on the folder itself, which no file in it can stand in for or take away and
    // which ends with the process however that ends, and deletes the temporary files that a killed game left
    // there. Throws FolderInUse, having written nothing, if another process holds the lock. A folder that
    // cannot be written is not kept locked, since this run will not write it.
    SaveFolder(const std::filesystem::path& folder, Locking locking);
    ~SaveFolder();
    SaveFolder(SaveFolder&& other) noexcept;
    SaveFolder& operator=(SaveFolder&& other) noexcept;

    const std::filesystem::path& Path() const { return m_path; }
    // The open folder, or -1 if the files in it may not be read.
    int Handle() const { return m_handle; }
    bool CanWrite() const { return m_fault == Fault::None; }
    Fault GetFault() const { return m_fault; }
    // Where the fault lies: the folder, or the part of its path that is not a folder or may not be made.
    const std::filesystem::path& FaultPlace() const { return m_faultPlace; }
    // The errno of the refusal or failure behind the fault, if there was one.
    int Error() const { return m_error; }
    // Whether the place of the fault belongs to another account.
    bool IsOthers() const { return m_bOthers; }
    bool IsLocked() const { return m_bLocked; }

private:
    void Open(Locking locking);
    bool Lock();
    void Release();

    std::filesystem::path m_path;
    std::filesystem::path m_faultPlace;
    Fault m_fault = Fault::NoFolder;
    int m_error = 0;
    int m_handle = -1;
    bool m_bLocked = false;
    bool m_bOthers = false;
};
