#include "platform/SaveFolder.h"

#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include "OrdinaryUser.h"
#include "PlatformTest.h"
#include "platform/Files.h"
#include "platform/Store.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t STRANGER_ID = 4242;

class SaveFolderTest : public PlatformTest {
protected:
    const fs::path m_saves = m_folder.Path() / "saves";
    const fs::path m_lockName = m_saves / "brondel.lock";
};

SaveFolder Take(const fs::path& folder) {
    return SaveFolder(folder, SaveFolder::Locking::Exclusive);
}

// The lock is the folder's own, so nothing at any name in it, nor anything done to such a name while a game
// runs, lets a second game in; and each game still saves.
TEST_F(SaveFolderTest, NothingInTheFolderLetsASecondGameIn) {
    const auto makeSocket = [this] {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        m_lockName.string().copy(address.sun_path, sizeof address.sun_path - 1);
        const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(handle);
    };
    const struct {
        const char* situation;
        std::function<void()> before;  // as the player, before the first game starts
        bool bStrangers;               // the lock's name belongs to another account, with mode 0000
        std::function<void()> during;  // while the first game runs
    } cases[] = {
        {"a link to nothing",
         [this] { fs::create_symlink(m_folder.Path() / "gone", m_lockName); },
         false,
         {}},
        {"a link to another file",
         [this] { fs::create_symlink(m_folder.Path() / "other", m_lockName); },
         false,
         {}},
        {"a socket", makeSocket, false, {}},
        {"a pipe", [this] { mkfifo(m_lockName.c_str(), 0600); }, false, {}},
        {"a folder", [this] { fs::create_directory(m_lockName); }, false, {}},
        {"a stranger's file", [this] { ASSERT_TRUE(WriteFileAtomically(m_lockName, "")); }, true, {}},
        {"a file deleted while the game runs", [this] { ASSERT_TRUE(WriteFileAtomically(m_lockName, "")); },
         false, [this] { fs::remove(m_lockName); }},
        {"a file renamed over while the game runs",
         [this] { ASSERT_TRUE(WriteFileAtomically(m_saves / "other", "")); }, false,
         [this] { fs::rename(m_saves / "other", m_lockName); }},
    };
    ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "other", "precious"));
    for (const auto& [situation, before, bStrangers, during] : cases) {
        SCOPED_TRACE(situation);
        fs::create_directory(m_saves);
        before();
        const auto handOver = [&] {
            if (bStrangers) lchown(m_lockName.c_str(), STRANGER_ID, STRANGER_ID);
            if (bStrangers) chmod(m_lockName.c_str(), 0000);
        };
        RunAsOrdinaryUser(
            m_folder.Path(),
            [&] {
                const SaveFolder first = Take(m_saves);
                EXPECT_TRUE(first.IsLocked() && first.CanWrite());
                if (during) during();
                EXPECT_THROW(Take(m_saves), FolderInUse);
                Store store(first, "slot.json");
                store.Data()["stars"] = 3;
                EXPECT_EQ(store.Flush(), WriteFault::None);
            },
            handOver);
        EXPECT_EQ(ReadFile(m_folder.Path() / "other"), "precious");
        EXPECT_TRUE(Take(m_saves).IsLocked()) << "the first game's end frees the folder";
        fs::remove_all(m_saves);
    }
}

// Anyone who may read a folder may lock it, so the refusal says whether a game of the player's own or another
// account keeps the game out.
TEST_F(SaveFolderTest, TheRefusalSaysWhoHoldsTheLock) {
    fs::create_directory(m_saves);
    for (const uid_t holder : {getuid(), STRANGER_ID}) {
        if (holder != getuid() && geteuid() != 0) continue;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int folder = open(m_saves.c_str(), O_RDONLY | O_DIRECTORY);
            const bool bHeld =
                setuid(holder) == 0 && flock(folder, LOCK_EX) == 0 && write(ready[1], "1", 1) == 1;
            pause();
            _exit(bHeld ? 0 : 1);
        }
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        try {
            Take(m_saves);
            ADD_FAILURE() << "a second game was let in";
        } catch (const FolderInUse& refusal) {
            EXPECT_STREQ(refusal.what(), holder == getuid()
                                             ? "the game is already running with these saves"
                                             : "another account holds the lock on these saves");
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        for (const int end : ready) close(end);
    }
}

// Anyone who may open a folder may lock it, so the folder that the game makes is closed to other accounts,
// and none of them can keep the player's game out of it.
TEST_F(SaveFolderTest, NoOtherAccountCanLockAFolderThatTheGameMakes) {
    // The folders above it are open to all, as a home often is.
    fs::create_directory(m_saves);
    fs::permissions(m_folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    const fs::path made = m_saves / "brondel";
    ASSERT_TRUE(Take(made).IsLocked());
    if (geteuid() != 0) {
        EXPECT_EQ(fs::status(made).permissions() & (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none);
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool bDropped =
            setgroups(0, nullptr) == 0 && setgid(STRANGER_ID) == 0 && setuid(STRANGER_ID) == 0;
        const int folder = bDropped ? open(made.c_str(), O_RDONLY | O_DIRECTORY) : -1;
        _exit(bDropped && (folder < 0 || flock(folder, LOCK_EX | LOCK_NB) != 0) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another account took the lock";
    EXPECT_TRUE(Take(made).IsLocked());
}

// Each save makes a file, renames it into place and deletes what is left, so a folder that takes new files
// but lets none of them be renamed or deleted keeps no saves, and is found out at the start.
TEST_F(SaveFolderTest, AFolderThatKeepsWhateverIsMadeInItIsFoundAtOnce) {
    fs::create_directory(m_saves);
    const int handle = open(m_saves.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    const bool bAppendOnly = ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0 &&
                             (flags |= FS_APPEND_FL, ioctl(handle, FS_IOC_SETFLAGS, &flags) == 0);
    if (!bAppendOnly) {
        close(handle);
        GTEST_SKIP() << "this disk or account cannot make a folder append-only";
    }
    // Finding that out leaves nothing behind, start after start.
    std::vector<SaveFolder> starts;
    for (int start = 0; start < 3; ++start) starts.push_back(Take(m_saves));
    flags &= ~FS_APPEND_FL;
    ioctl(handle, FS_IOC_SETFLAGS, &flags);
    close(handle);
    EXPECT_TRUE(fs::is_empty(m_saves));
    for (const SaveFolder& found : starts) {
        EXPECT_EQ(found.GetFault(), SaveFolder::Fault::NotWritable);
        EXPECT_FALSE(found.IsLocked());
    }
}

// A game whose folder is moved away goes on saving in it, wherever it is, and never in the new folder that a
// second game may then make and hold under the old name. Once its folder is deleted, it says so.
TEST_F(SaveFolderTest, AGameKeepsToItsOwnFolderWhereverThatGoes) {
    const SaveFolder first = Take(m_saves);
    Store firstSlot(first, "slot.json");
    firstSlot.Data()["stars"] = 1;
    ASSERT_EQ(firstSlot.Flush(), WriteFault::None);

    fs::rename(m_saves, m_folder.Path() / "moved");
    const SaveFolder second = Take(m_saves);
    ASSERT_TRUE(second.IsLocked());
    Store secondSlot(second, "slot.json");
    EXPECT_TRUE(secondSlot.Data().empty());
    secondSlot.Data()["stars"] = 2;
    ASSERT_EQ(secondSlot.Flush(), WriteFault::None);

    firstSlot.Data()["stars"] = 3;
    ASSERT_EQ(firstSlot.Flush(), WriteFault::None);
    EXPECT_EQ(Store(second, "slot.json").Data()["stars"], 2);
    EXPECT_EQ(ReadFile(m_folder.Path() / "moved/slot.json"), "{\n \"stars\": 3\n}\n");

    fs::remove_all(m_folder.Path() / "moved");
    EXPECT_EQ(firstSlot.Flush(), WriteFault::FolderGone);
    EXPECT_EQ(Store(second, "slot.json").Data()["stars"], 2);
}

// What the game is told of each kind of place that cannot keep saves, and where it lies.
TEST_F(SaveFolderTest, APlaceThatCannotKeepSavesIsFoundAtOnce) {
    using enum SaveFolder::Fault;
    ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "file", ""));
    fs::create_directory_symlink(m_folder.Path() / "gone", m_folder.Path() / "dangling");
    fs::create_directory(m_folder.Path() / "readOnly");
    const struct {
        fs::path folder;
        SaveFolder::Fault fault;
        fs::path place;
    } cases[] = {
        {"", NoFolder, ""},
        {m_folder.Path() / "file/brondel", NotAFolder, m_folder.Path() / "file"},
        {m_folder.Path() / "dangling", NotAFolder, m_folder.Path() / "dangling"},
        {m_folder.Path() / "dangling/brondel", NotAFolder, m_folder.Path() / "dangling"},
        {m_folder.Path() / "readOnly/brondel", CannotMake, m_folder.Path() / "readOnly/brondel"},
        {m_folder.Path() / "readOnly", NotWritable, m_folder.Path() / "readOnly"},
        {m_folder.Path() / "new/a/b", None, m_folder.Path() / "new/a/b"},
    };
    RunAsOrdinaryUser(m_folder.Path(), [&] {
        chmod((m_folder.Path() / "readOnly").c_str(), 0555);
        for (const auto& [folder, fault, place] : cases) {
            const SaveFolder found = Take(folder);
            EXPECT_EQ(found.GetFault(), fault) << folder;
            EXPECT_EQ(found.FaultPlace(), place) << folder;
            EXPECT_EQ(found.IsLocked(), fault == None) << folder;
        }
        chmod((m_folder.Path() / "readOnly").c_str(), 0755);
    });
}

}  // namespace
