#include "platform/SaveFolder.h"

#include <linux/fs.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <thread>

#include "OrdinaryUser.h"
#include "PlatformTest.h"
#include "core/SaveNotices.h"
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
        const auto handOver = [&, &bStrangers = bStrangers] {
            if (bStrangers) lchown(m_lockName.c_str(), STRANGER_ID, STRANGER_ID);
            if (bStrangers) chmod(m_lockName.c_str(), 0000);
        };
        RunAsOrdinaryUser(
            m_folder.Path(),
            [&, &during = during] {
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

// The words with which a game started now, in a namespace of processes of its own if `bOwnNamespace`, is
// refused the folder.
std::string RefusalOf(const fs::path& folder, bool bOwnNamespace) {
    const auto refusal = [&folder]() -> std::string {
        try {
            Take(folder);
            return "let in";
        } catch (const FolderInUse& refused) {
            return refused.what();
        }
    };
    if (!bOwnNamespace) return refusal();
    int words[2];
    if (pipe(words) != 0) return "no pipe";
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        close(words[0]);
        // The first process of a new namespace, with the system's list of processes and locks as seen from
        // it.
        if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) _exit(1);
        const pid_t game = fork();
        if (game == 0) {
            const bool bMounted = mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                                  mount("proc", "/proc", "proc", 0, nullptr) == 0;
            const std::string said = bMounted ? refusal() : "no list of processes";
            _exit(write(words[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
        }
        int status = 0;
        waitpid(game, &status, 0);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    close(words[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got = 0; (got = read(words[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
    close(words[0]);
    waitpid(child, nullptr, 0);
    return said.empty() ? "nothing said" : said;
}

// Anyone who may read a folder may lock it, so the refusal says whose game keeps the player's out, as far as
// the system shows it, and never names an account that it does not know.
TEST_F(SaveFolderTest, TheRefusalSaysWhoHoldsTheLock) {
    fs::create_directory(m_saves);
    // The game names itself as it starts, whatever its file is called; this test's processes are named for
    // its own file until they do.
    const char* const game = nullptr;
    const struct {
        const char* situation;
        const char* name;  // what the holder is called
        uid_t holder;
        bool bGone;          // the process that took the lock has ended, and left it to its child
        bool bOwnNamespace;  // the game looks from a namespace of processes of its own
        const char* refusal;
    } cases[] = {
        {"a game of the player's", game, getuid(), false, false,
         "the game is already running with these saves"},
        {"a holder that has gone", game, getuid(), true, false,
         "another process holds the lock on these saves"},
        {"another program of the player's", "editor", getuid(), false, false,
         "another program holds the lock on these saves"},
        {"a program named like the game", "brondel-editor", getuid(), false, false,
         "another program holds the lock on these saves"},
        {"a program that took the game's name only in a second thread", "second thread", getuid(), false,
         false, "another program holds the lock on these saves"},
        // Those that only root can set up come last.
        {"another account's game", game, STRANGER_ID, false, false,
         "another account holds the lock on these saves"},
        {"a game that cannot be seen", game, STRANGER_ID, false, true,
         "another process holds the lock on these saves"},
        {"a game of the player's that cannot be seen", game, getuid(), false, true,
         "another process holds the lock on these saves"},
    };
    for (const auto& [situation, name, holder, bGone, bOwnNamespace, refusal] : cases) {
        SCOPED_TRACE(situation);
        if ((holder != getuid() || bOwnNamespace) && geteuid() != 0) {
            GTEST_SKIP() << "Not root: the rows from \"" << situation << "\" on cannot be tried";
        }
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        std::cout.flush();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            const int folder = open(m_saves.c_str(), O_RDONLY | O_DIRECTORY);
            if (setuid(holder) != 0 || flock(folder, LOCK_EX) != 0) _exit(1);
            if (!name) {
                NameProcessAsTheGame();
            } else if (std::string_view(name) == "second thread") {
                prctl(PR_SET_NAME, "editor");
                std::thread(NameProcessAsTheGame).join();
            } else {
                prctl(PR_SET_NAME, name);
            }
            if (bGone && fork() != 0) _exit(0);
            const pid_t holding = getpid();
            if (write(ready[1], &holding, sizeof holding) != sizeof holding) _exit(1);
            pause();
            _exit(0);
        }
        // Only the holder may write to the pipe, so that one that fails ends the wait.
        close(ready[1]);
        pid_t holding = 0;
        const bool bHeld = read(ready[0], &holding, sizeof holding) == sizeof holding;
        close(ready[0]);
        if (bGone || !bHeld) {
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(bHeld) << "the holder could not take the lock: exit status " << status;
        }
        EXPECT_EQ(RefusalOf(m_saves, bOwnNamespace), refusal);
        kill(holding, SIGKILL);
        if (!bGone) waitpid(child, nullptr, 0);
        // The holder's lock goes with it, as soon as the system has put it to rest.
        for (int tries = 0; tries < 1000 && RefusalOf(m_saves, false) != "let in"; ++tries) usleep(1000);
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
    EXPECT_EQ(fs::status(made).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    if (geteuid() != 0) GTEST_SKIP() << "Not root: no other account can try to take the lock";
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
        EXPECT_EQ(found.GetFault(), SaveFolder::Fault::AppendOnly);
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

// Each place that cannot keep saves is told to the player as what it is, and not as another that ends alike.
TEST_F(SaveFolderTest, EachPlaceThatCannotKeepSavesIsToldAsWhatItIs) {
    const std::string notSaved = "\nThis game will not be saved.";
    // Folders as deep as the system lets a path be, made one inside the other, with the game's folder in the
    // last; the path of the game's folder itself is then too long.
    fs::path deep = m_folder.Path();
    int parent = open(deep.c_str(), O_RDONLY | O_DIRECTORY);
    while (deep.string().size() < PATH_MAX - 8) {
        const std::string name(std::min<std::size_t>(200, PATH_MAX - 8 - deep.string().size()), 'd');
        ASSERT_EQ(mkdirat(parent, name.c_str(), 0755), 0);
        const int child = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(parent);
        parent = child;
        deep /= name;
    }
    ASSERT_EQ(mkdirat(parent, "brondel", 0700), 0);
    close(parent);
    fs::create_symlink(m_folder.Path() / "loop", m_folder.Path() / "loop");
    fs::create_directories(m_folder.Path() / "closed/brondel");
    fs::create_directory_symlink(m_folder.Path() / "closed/brondel", m_folder.Path() / "intoClosed");
    fs::create_directory(m_saves);
    const struct {
        fs::path folder;
        std::string notice;
    } cases[] = {
        {deep / "brondel", "The path of the save folder is\nlonger than the system takes." + notSaved},
        {deep / "brondel/a/b", "The path of the save folder is\nlonger than the system takes." + notSaved},
        {m_folder.Path() / "loop", "\"loop\" is not a folder,\nso the saves have nowhere to go." + notSaved},
        {m_folder.Path() / "loop/brondel",
         "\"loop\" is not a folder,\nso the saves have nowhere to go." + notSaved},
        {m_folder.Path() / "intoClosed", "The save folder may not be opened." + notSaved},
        {m_folder.Path() / "intoClosed/brondel",
         "\"intoClosed\" may not be opened,\nso the saves have nowhere to go." + notSaved},
    };
    RunAsOrdinaryUser(m_folder.Path(), [&] {
        chmod((m_folder.Path() / "closed").c_str(), 0);
        for (const auto& [folder, notice] : cases)
            EXPECT_EQ(SaveNotices::OfFolder(Take(folder)), notice) << folder;
        chmod((m_folder.Path() / "closed").c_str(), 0755);
    });

    // With no file left to open, the folder cannot be opened, and the notice says why.
    EXPECT_TRUE(PassesWithFilesLeft(0, [&] {
        return SaveNotices::OfFolder(Take(m_saves)) ==
               "The save folder could not be opened,\nas too many files are open." + notSaved;
    })) << "failed with no file left to open";

    // A folder that takes files and lets none go.
    const int handle = open(m_saves.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (ioctl(handle, FS_IOC_GETFLAGS, &flags) != 0 ||
        (flags |= FS_APPEND_FL, ioctl(handle, FS_IOC_SETFLAGS, &flags)) != 0) {
        close(handle);
        GTEST_SKIP() << "this disk or account cannot make a folder append-only";
    }
    const std::string notice = SaveNotices::OfFolder(Take(m_saves));
    flags &= ~FS_APPEND_FL;
    ioctl(handle, FS_IOC_SETFLAGS, &flags);
    close(handle);
    EXPECT_EQ(notice, "The save folder lets files be added,\nbut none be replaced or deleted." + notSaved);
}

}  // namespace
