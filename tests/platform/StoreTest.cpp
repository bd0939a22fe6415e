#include "platform/Store.h"

#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include "AccessLists.h"
#include "OrdinaryUser.h"
#include "PlatformTest.h"
#include "platform/Deflate.h"
#include "platform/Files.h"
#include "platform/SaveFolder.h"

namespace {

class StoreTest : public PlatformTest {
protected:
    static const SaveFolder& Folder() { return Stores::Get().Folder(); }
    const std::filesystem::path m_file = m_folder.Path() / "slot.json";
};

TEST_F(StoreTest, OpeningCreatesNothingAndAFlushIsFoundAgain) {
    Store& store = Store::Open("slot");
    store.Data()["gold"] = 8;
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
    EXPECT_EQ(&Store::Open("slot"), &store);

    ASSERT_EQ(store.Flush(), WriteFault::None);
    EXPECT_EQ(Store(Folder(), "slot.json").Data()["gold"], 8);
    EXPECT_TRUE(store.Clear());
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
}

TEST_F(StoreTest, SurvivesBeingKilledInMidWrite) {
    const std::string filler(400'000, 'x');
    Store store(Folder(), "slot.json");
    store.Data()["filler"] = filler;
    ASSERT_EQ(store.Flush(), WriteFault::None);

    for (int delay = 1; delay <= 12; ++delay) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        while (writer == 0) (void)store.Flush();
        std::this_thread::sleep_for(std::chrono::microseconds(1700 * delay));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        ASSERT_TRUE(Store(Folder(), "slot.json").Data()["filler"] == filler);
    }
}

TEST_F(StoreTest, AWriteThatTheDiskRefusesIsReportedAndLeavesTheOldFile) {
    Store store(Folder(), "slot.json");
    store.Data()["gold"] = 8;
    ASSERT_EQ(store.Flush(), WriteFault::None);

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{64, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    store.Data()["gold"] = std::string(1000, '9');
    const WriteFault fault = store.Flush();
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(fault, WriteFault::TooLarge) << "a limit of the process is no fault of the disk";
    EXPECT_EQ(Store(Folder(), "slot.json").Data()["gold"], 8);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1);
}

// A game started under a limit on the size of files, and with the signal of its default, is told of the limit
// at its first save rather than ended by it.
TEST_F(StoreTest, ALimitOnTheSizeOfFilesEndsNoGame) {
    std::cout.flush();
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit tiny{64, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &tiny);
        const SaveFolder folder(m_folder.Path(), SaveFolder::Locking::None);
        Store store(folder, "slot.json");
        store.Data()["gold"] = std::string(1000, '9');
        _exit(store.Flush() == WriteFault::TooLarge ? 0 : 3);
    }
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 0);
}

TEST_F(StoreTest, EveryUnreadableFileIsKeptUnderANameOfItsOwn) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"gold": 1)", ".damaged"},
        {"[1, 2]", ".damaged2"},
        {R"({"deep":)" + std::string(100'000, '[') + std::string(100'000, ']') + '}', ".damaged3"},
    };
    for (const auto& [contents, ending] : cases) {
        ASSERT_TRUE(WriteFileAtomically(m_file, contents));
        Store store(Folder(), "slot.json");
        EXPECT_TRUE(store.Data().empty());
        EXPECT_EQ(store.TakeTroubleReport(), Store::Trouble::SetAside);
        EXPECT_EQ(store.TakeTroubleReport(), Store::Trouble::None);
        ASSERT_EQ(store.Flush(), WriteFault::None);
        EXPECT_TRUE(ReadFile(m_file.string() + ending) == contents) << ending;
    }
}

// Only bytes read whole and found wrong make a file damaged. Any other failure to open or read it, whatever
// the system says, leaves it where and as it is, says why, keeps every write off it, and the next run reads
// it.
TEST_F(StoreTest, AFileThatCouldNotBeReadIsLeftForTheNextRun) {
    const std::string sound = R"({"gold": 8})";
    const struct {
        DiskCall call;
        std::vector<int> errors;
    } failures[] = {
        {DiskCall::Open,
         {EBUSY,        EDQUOT, EEXIST,  EFAULT, EFBIG,  EINVAL, EISDIR,    ELOOP,     EMFILE,
          ENAMETOOLONG, ENFILE, ENODEV,  ENOENT, ENOMEM, ENOSPC, ENOTDIR,   ENXIO,     EOPNOTSUPP,
          EOVERFLOW,    EROFS,  ETXTBSY, EAGAIN, EIO,    ESTALE, ETIMEDOUT, EREMOTEIO, ENOLCK}},
        {DiskCall::Status, {EBADF, EFAULT, EIO, ELOOP, ENAMETOOLONG, ENOENT, ENOMEM, ENOTDIR, EOVERFLOW}},
        {DiskCall::Read,
         {EAGAIN, EBADF, EFAULT, EINVAL, EIO, EISDIR, ENXIO, EOVERFLOW, ESPIPE, ENOMEM, ESTALE, ETIMEDOUT,
          ECONNRESET}},
    };
    ASSERT_TRUE(WriteFileAtomically(m_file, sound));
    for (const auto& [call, errors] : failures) {
        for (const int error : errors) {
            SCOPED_TRACE(std::to_string(static_cast<int>(call)) + ": " + strerrorname_np(error));
            std::optional<Store> store;
            {
                const DiskCallsChecked failing(FailOnce(call, "slot.json", error));
                store.emplace(Folder(), "slot.json");
            }
            EXPECT_TRUE(store->Data().empty());
            EXPECT_EQ(store->TakeTroubleReport(), Store::Trouble::NotRead);
            EXPECT_EQ(store->TakeTroubleReport(), Store::Trouble::None);
            EXPECT_NE(store->ReadFault(), WriteFault::None);
            store->Data()["gold"] = 0;
            EXPECT_EQ(store->Flush(), WriteFault::Known);
            EXPECT_FALSE(store->Clear());
            EXPECT_EQ(ReadFile(m_file), sound);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1);
            EXPECT_EQ(Store(Folder(), "slot.json").Data()["gold"], 8);
        }
    }

    // What each cause is told as, where the cause is one that the player can act on.
    const struct {
        DiskCall call;
        int error;
        WriteFault told;
    } causes[] = {
        {DiskCall::Open, EMFILE, WriteFault::TooManyFiles},
        {DiskCall::Open, ENFILE, WriteFault::TooManyFiles},
        {DiskCall::Open, ENOMEM, WriteFault::OutOfMemory},
        {DiskCall::Read, EIO, WriteFault::DiskError},
        {DiskCall::Open, ESTALE, WriteFault::DiskError},
        {DiskCall::Read, ETIMEDOUT, WriteFault::DiskError},
        {DiskCall::Open, ENOENT, WriteFault::Changed},
        {DiskCall::Open, EXDEV, WriteFault::Failed},
    };
    for (const auto& [call, error, told] : causes) {
        const DiskCallsChecked failing(FailOnce(call, "slot.json", error));
        EXPECT_EQ(Store(Folder(), "slot.json").ReadFault(), told) << strerrorname_np(error);
    }

    // An interrupted call is made again.
    for (const DiskCall call : {DiskCall::Open, DiskCall::Read}) {
        const DiskCallsChecked failing(FailOnce(call, "slot.json", EINTR));
        Store store(Folder(), "slot.json");
        EXPECT_EQ(store.Data()["gold"], 8);
        EXPECT_EQ(store.TakeTroubleReport(), Store::Trouble::None);
    }

    // A file that another program writes while the game reads it is not taken for a damaged one.
    const DiskCallsChecked growing([&](DiskCall call, const std::string&) {
        if (call == DiskCall::Read) std::ofstream(m_file, std::ios::app) << ' ';
        return 0;
    });
    Store changed(Folder(), "slot.json");
    EXPECT_EQ(changed.TakeTroubleReport(), Store::Trouble::NotRead);
    EXPECT_EQ(changed.ReadFault(), WriteFault::Changed);
}

// Whatever stands at a store's name that is not a file is damaged, and is moved aside as it is; a link to
// nothing holds no save, and is replaced by the first.
TEST_F(StoreTest, WhatIsNoFileIsSetAsideAndALinkToNothingHoldsNoSave) {
    namespace fs = std::filesystem;
    const struct {
        const char* situation;
        std::function<void()> make;
        Store::Trouble trouble;
    } cases[] = {
        {"a pipe", [this] { mkfifo(m_file.c_str(), 0600); }, Store::Trouble::SetAside},
        {"a pipe closed to the game", [this] { mkfifo(m_file.c_str(), 0000); }, Store::Trouble::SetAside},
        {"a socket",
         [this] {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             m_file.string().copy(address.sun_path, sizeof address.sun_path - 1);
             const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_EQ(bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             close(handle);
         },
         Store::Trouble::SetAside},
        {"a folder", [this] { fs::create_directory(m_file); }, Store::Trouble::SetAside},
        {"a link to a folder", [this] { fs::create_directory_symlink(m_folder.Path(), m_file); },
         Store::Trouble::SetAside},
        {"a loop of links", [this] { fs::create_symlink(m_file, m_file); }, Store::Trouble::SetAside},
        {"a file larger than any save",
         [this] {
             ASSERT_TRUE(WriteFileAtomically(m_file, "{\"a\": \"" + std::string(1 << 20, 'a') + "\"}"));
         },
         Store::Trouble::SetAside},
        {"a link to nothing", [this] { fs::create_symlink(m_folder.Path() / "gone", m_file); },
         Store::Trouble::None},
        {"a device, which only root may make",
         [this] { ASSERT_EQ(mknod(m_file.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0); },
         Store::Trouble::SetAside},
    };
    for (const auto& [situation, make, trouble] : cases) {
        SCOPED_TRACE(situation);
        // The last row.
        if (std::string_view(situation).starts_with("a device") && geteuid() != 0) GTEST_SKIP() << situation;
        make();
        const auto before = fs::symlink_status(m_file).type();
        Store store(Folder(), "slot.json");
        EXPECT_EQ(store.TakeTroubleReport(), trouble);
        store.Data()["gold"] = 8;
        ASSERT_EQ(store.Flush(), WriteFault::None);
        EXPECT_EQ(Store(Folder(), "slot.json").Data()["gold"], 8);
        if (trouble == Store::Trouble::SetAside) {
            EXPECT_EQ(fs::symlink_status(m_file.string() + ".damaged").type(), before);
        }
        for (const auto& entry : fs::directory_iterator(m_folder.Path())) fs::remove_all(entry.path());
    }
}

// A write that fails says what happened, whichever call failed and however, and leaves the old file whole.
TEST_F(StoreTest, AFailedWriteIsToldAsWhatHappened) {
    Store store(Folder(), "slot.json");
    store.Data()["gold"] = 8;
    ASSERT_EQ(store.Flush(), WriteFault::None);
    const struct {
        DiskCall call;
        int error;
        WriteFault told;
    } cases[] = {
        {DiskCall::Create, EMFILE, WriteFault::TooManyFiles},
        {DiskCall::Create, ENFILE, WriteFault::TooManyFiles},
        {DiskCall::Create, ENOMEM, WriteFault::OutOfMemory},
        {DiskCall::Create, ENOSPC, WriteFault::DiskFull},
        {DiskCall::Write, ENOSPC, WriteFault::DiskFull},
        {DiskCall::Write, EDQUOT, WriteFault::QuotaFull},
        {DiskCall::Write, EFBIG, WriteFault::TooLarge},
        {DiskCall::Write, EIO, WriteFault::DiskError},
        {DiskCall::Sync, EIO, WriteFault::DiskError},
        {DiskCall::Sync, ETIMEDOUT, WriteFault::DiskError},
        {DiskCall::Create, EROFS, WriteFault::ReadOnlyDisk},
        {DiskCall::Create, EACCES, WriteFault::NotPermitted},
        {DiskCall::Rename, EPERM, WriteFault::NotPermitted},
        {DiskCall::Rename, EISDIR, WriteFault::NameTaken},
        {DiskCall::Rename, EEXIST, WriteFault::NameTaken},
        {DiskCall::Rename, ENOTEMPTY, WriteFault::NameTaken},
        {DiskCall::Rename, EXDEV, WriteFault::Failed},
        {DiskCall::Rename, EMLINK, WriteFault::Failed},
    };
    for (const auto& [call, error, told] : cases) {
        SCOPED_TRACE(strerrorname_np(error));
        store.Data()["gold"] = 9;
        {
            const DiskCallsChecked failing([call = call, error = error](DiskCall made, const std::string&) {
                return made == call ? error : 0;
            });
            EXPECT_EQ(store.Flush(), told);
        }
        EXPECT_EQ(Store(Folder(), "slot.json").Data()["gold"], 8);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1);
    }

    // Every name of a temporary file taken is no folder in the file's place.
    const DiskCallsChecked taken(
        [](DiskCall made, const std::string&) { return made == DiskCall::Create ? EEXIST : 0; });
    EXPECT_EQ(store.Flush(), WriteFault::NoFreeName);
}

TEST_F(StoreTest, AWriteReachesNoFileButANewOneOfItsOwn) {
    const std::filesystem::path victim = m_folder.Path() / "victim";
    ASSERT_TRUE(WriteFileAtomically(victim, "precious"));
    // Links where a temporary file might be expected, and in place of the store itself.
    for (int pid = getpid() - 2; pid <= getpid() + 2; ++pid) {
        std::filesystem::create_symlink(victim, m_file.string() + '.' + std::to_string(pid) + ".tmp");
    }
    std::filesystem::create_symlink(victim, m_file);

    Store store(Folder(), "slot.json");
    store.Data()["gold"] = 8;
    ASSERT_EQ(store.Flush(), WriteFault::None);
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(m_file)));
    EXPECT_EQ(Store(Folder(), "slot.json").Data()["gold"], 8);
}

// A save replaces its file by a new one, which takes the permissions that the player gave the old one, but
// not the bits that would run a program as its owner or group, whatever the account's settings for new files
// say. One that the player made read-only is not replaced at all, and the save says that it was not
// permitted.
TEST_F(StoreTest, AReplacedFileKeepsWhatThePlayerMadeOfIt) {
    namespace fs = std::filesystem;
    const struct {
        mode_t mode;
        WriteFault told;
    } cases[] = {
        {0644, WriteFault::None},          {0600, WriteFault::None},
        {0640, WriteFault::None},          {0660, WriteFault::None},
        {0604, WriteFault::None},          {0666, WriteFault::None},
        {0620, WriteFault::None},          {0700, WriteFault::None},
        {0755, WriteFault::None},          {04644, WriteFault::None},
        {02640, WriteFault::None},         {01600, WriteFault::None},
        {06755, WriteFault::None},         {0444, WriteFault::NotPermitted},
        {0400, WriteFault::NotPermitted},  {0464, WriteFault::NotPermitted},
        {0555, WriteFault::NotPermitted},  {04444, WriteFault::NotPermitted},
        {01444, WriteFault::NotPermitted},
    };
    const auto modeOf = [this] {
        struct stat info {};
        return lstat(m_file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    };
    const auto gold = [this] { return Store(Folder(), "slot.json").Data().value("gold", 0); };
    RunAsOrdinaryUser(m_folder.Path(), [&] {
        for (const auto& [mode, told] : cases) {
            SCOPED_TRACE(std::to_string(mode >> 9) + std::to_string((mode >> 6) & 7) +
                         std::to_string((mode >> 3) & 7) + std::to_string(mode & 7));
            ASSERT_TRUE(WriteFileAtomically(m_file, R"({"gold": 1})"));
            ASSERT_EQ(chmod(m_file.c_str(), mode), 0);
            const mode_t before = modeOf();
            umask(077);
            Store store(Folder(), "slot.json");
            store.Data()["gold"] = 2;
            EXPECT_EQ(store.Flush(), told);
            umask(022);
            EXPECT_EQ(modeOf(), told == WriteFault::None ? before & 0777 : before);
            EXPECT_EQ(gold(), told == WriteFault::None ? 2 : 1);
            EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), {}), 1);
            chmod(m_file.c_str(), 0600);
            fs::remove(m_file);
        }
        // A new file is made as the account's settings say.
        for (const mode_t mask : {022, 077, 002}) {
            umask(mask);
            Store store(Folder(), "slot.json");
            EXPECT_EQ(store.Flush(), WriteFault::None);
            EXPECT_EQ(modeOf(), 0644 & ~mask) << mask;
            fs::remove(m_file);
        }
        umask(022);
    });

    // A game that runs as root on the player's saves leaves them the player's.
    if (geteuid() != 0) GTEST_SKIP() << "Not root: a file of another account's cannot be made";
    ASSERT_TRUE(WriteFileAtomically(m_file, R"({"gold": 1})"));
    ASSERT_EQ(chown(m_file.c_str(), ORDINARY_ID, ORDINARY_ID + 1), 0);
    ASSERT_EQ(chmod(m_file.c_str(), 0640), 0);
    Store store(Folder(), "slot.json");
    store.Data()["gold"] = 2;
    ASSERT_EQ(store.Flush(), WriteFault::None);
    struct stat info {};
    ASSERT_EQ(lstat(m_file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, ORDINARY_ID);
    EXPECT_EQ(info.st_gid, ORDINARY_ID + 1);
    EXPECT_EQ(info.st_mode & 07777, 0640);

    // What the old file let others do is kept too: its list of who else may use it. A file of another
    // account's becomes the player's, who may then do with it what they might with the old one, or the next
    // save would be refused. A group that the game may not give the new file is left out: the game's own
    // group may have had no more than everyone.
    // A list as what it lets the owner, one account that it names, the group, any but those, and everyone do.
    using List = std::optional<std::array<unsigned, 5>>;
    const auto entriesOf = [](const List& list, uid_t named) {
        if (!list) return std::vector<AccessEntry>();
        const auto& [owner, account, group, most, everyone] = *list;
        return AccessListFor(owner, account, named, group, most, everyone);
    };
    const uid_t me = ORDINARY_ID;
    const uid_t other = ORDINARY_ID + 2;
    const struct {
        const char* situation;
        uid_t owner;
        gid_t group;
        mode_t mode;
        uid_t named;  // whom the list names
        List list;
        mode_t kept;
        List keptList;
    } others[] = {
        {"a list of the player's", me, me, 0600, other, {{6, 4, 0, 4, 0}}, 0640, {{6, 4, 0, 4, 0}}},
        {"another group's", me, 0, 0640, 0, {}, 0600, {}},
        {"another group's that everyone may read", me, 0, 0664, 0, {}, 0644, {}},
        {"another group's with a list", me, 0, 0640, other, {{6, 6, 4, 6, 0}}, 0660, {{6, 6, 0, 6, 0}}},
        {"another account's that the player's group may write", 0, me, 0460, 0, {}, 0660, {}},
        {"another account's that only the player's group may use", 0, me, 060, 0, {}, 0660, {}},
        {"another account's and group's that everyone may write", 0, 0, 0646, 0, {}, 0646, {}},
        {"another account's, listing the player", 0, 0, 0464, me, {{4, 6, 4, 6, 4}}, 0664, {{6, 6, 4, 6, 4}}},
    };
    for (const auto& [situation, owner, group, mode, named, list, kept, keptList] : others) {
        SCOPED_TRACE(situation);
        std::filesystem::remove(m_file);
        ASSERT_TRUE(WriteFileAtomically(m_file, R"({"gold": 1})"));
        RunAsOrdinaryUser(
            m_folder.Path(),
            [&] {
                for (const int saved : {2, 3}) {
                    Store replacing(Folder(), "slot.json");
                    EXPECT_EQ(replacing.Data()["gold"], saved - 1);
                    replacing.Data()["gold"] = saved;
                    ASSERT_EQ(replacing.Flush(), WriteFault::None);
                    struct stat found {};
                    ASSERT_EQ(lstat(m_file.c_str(), &found), 0);
                    EXPECT_EQ(found.st_uid, ORDINARY_ID);
                    EXPECT_EQ(found.st_gid, ORDINARY_ID);
                    EXPECT_EQ(found.st_mode & 07777, kept);
                    EXPECT_EQ(AccessListOf(m_file), entriesOf(keptList, named));
                }
            },
            [&] {
                ASSERT_EQ(chown(m_file.c_str(), owner, group), 0);
                ASSERT_EQ(chmod(m_file.c_str(), mode), 0);
                if (!list) return;
                const int error = SetAccessList(m_file, entriesOf(list, named));
                ASSERT_EQ(error, 0) << std::strerror(error);
                ASSERT_EQ(AccessListOf(m_file), entriesOf(list, named));
            });
    }
}

// A game killed in the middle of a save, at any of its calls, leaves its file whole, old or new, and perhaps
// a temporary file. The next game to hold the folder deletes that and any other of its kind, and nothing
// else, whatever its name: the folder may hold files of the player's, and links and folders are never the
// game's.
TEST_F(StoreTest, WhatAKilledSaveLeftGoesAtTheNextStartAndNothingElseDoes) {
    namespace fs = std::filesystem;
    using enum fs::file_type;
    const fs::path saves = m_folder.Path() / "saves";
    fs::create_directory(saves);
    fs::create_directory(m_folder.Path() / "elsewhere");
    const struct {
        const char* name;
        fs::file_type type;
    } others[] = {
        {"notes.tmp", regular},
        {"slot.json.backup.tmp", regular},
        {"slot.json.0123456789ABCDEF.tmp", regular},
        {"slot.json.0123456789abcde.tmp", regular},
        {"slot.json.0123456789abcdef0.tmp", regular},
        {"slot.json.0123456789abcdeg.tmp", regular},
        {"slot.json.6171.tmp", regular},
        {"slot.txt.0123456789abcdef.tmp", regular},
        {".json.0123456789abcdef.tmp", regular},
        {"slot.json0123456789abcdef.tmp", regular},
        {"slot.json.0123456789abcdef.tmp.old", regular},
        {"slot.json.0123456789abcdef.TMP", regular},
        {"slot.json.fedcba9876543210.tmp", symlink},
        {"slot.json.00000000ffffffff.tmp", directory},
        {"slot.json.1111111111111111.tmp", fifo},
    };
    for (const auto& [name, type] : others) {
        const fs::path place = saves / name;
        switch (type) {
        case regular: ASSERT_TRUE(WriteFileAtomically(place, "the player's")); break;
        case symlink: fs::create_symlink(m_folder.Path() / "elsewhere", place); break;
        case directory: fs::create_directories(place / "inside"); break;
        default: ASSERT_EQ(mkfifo(place.c_str(), 0600), 0);
        }
    }
    const auto entries = [&] {
        std::map<std::string, fs::file_type> found;
        for (const auto& entry : fs::directory_iterator(saves)) {
            found[entry.path().filename()] = entry.symlink_status().type();
        }
        return found;
    };
    std::map<std::string, fs::file_type> kept;
    for (const auto& [name, type] : others) kept[name] = type;
    const auto gold = [&](const std::string& name) {
        const SaveFolder folder(saves, SaveFolder::Locking::None);
        return Store(folder, name).Data().value("gold", 0);
    };

    for (const std::string name : {"vrBrondel0.json", "GameSettings.json", "recover.json"}) {
        kept[name] = regular;
        int stop = 0;
        for (bool bFinished = false; !bFinished; ++stop) {
            SCOPED_TRACE(name + " killed before call " + std::to_string(stop));
            ASSERT_TRUE(WriteFileAtomically(saves / name, R"({"gold": 1})"));
            // Another store's leftover, of another run.
            ASSERT_TRUE(WriteFileAtomically(saves / "BonusHonor.json.0a1b2c3d4e5f6789.tmp", "{"));
            std::cout.flush();
            const pid_t game = fork();
            ASSERT_GE(game, 0);
            if (game == 0) {
                const SaveFolder folder(saves, SaveFolder::Locking::Exclusive);
                Store store(folder, name);
                store.Data()["gold"] = 2;
                // Once the new file is in place, only the folder is synced: a kill there tells so.
                bool bRenamed = false;
                const DiskCallsChecked killed(
                    [stop, calls = 0, &bRenamed](DiskCall call, const std::string&) mutable {
                        if (calls++ == stop) _exit(bRenamed ? 4 : 0);
                        bRenamed = bRenamed || call == DiskCall::Rename;
                        return 0;
                    });
                _exit(store.Flush() == WriteFault::None ? 3 : 1);
            }
            int status = 0;
            waitpid(game, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 1) << status;
            bFinished = WEXITSTATUS(status) == 3;

            const SaveFolder next(saves, SaveFolder::Locking::Exclusive);
            ASSERT_TRUE(next.IsLocked());
            EXPECT_EQ(entries(), kept);
            EXPECT_EQ(gold(name), bFinished || WEXITSTATUS(status) == 4 ? 2 : 1);
        }
        EXPECT_GE(stop, 5) << "too few calls to stop at";
    }

    // A leftover that cannot be deleted, or the deleting of which is cut short by a kill, is harmless, and
    // goes at a later start.
    const std::string leftovers[] = {"vrBrondel1.json.0000000000000001.tmp",
                                     "vrBrondel2.json.0000000000000002.tmp"};
    for (const auto& leftover : leftovers) ASSERT_TRUE(WriteFileAtomically(saves / leftover, "{"));
    {
        const DiskCallsChecked refused(
            [](DiskCall call, const std::string&) { return call == DiskCall::Delete ? EPERM : 0; });
        const SaveFolder held(saves, SaveFolder::Locking::Exclusive);
        EXPECT_TRUE(held.CanWrite());
        EXPECT_TRUE(held.IsLocked());
    }
    EXPECT_EQ(entries().size(), kept.size() + 2);
    std::cout.flush();
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const DiskCallsChecked killed([](DiskCall call, const std::string&) {
            if (call == DiskCall::Delete) _exit(0);
            return 0;
        });
        const SaveFolder held(saves, SaveFolder::Locking::Exclusive);
        _exit(3);
    }
    waitpid(game, nullptr, 0);
    EXPECT_EQ(entries().size(), kept.size() + 2);
    const SaveFolder next(saves, SaveFolder::Locking::Exclusive);
    EXPECT_EQ(entries(), kept);
}

// Two processes on one folder: the second is refused and writes nothing, and the first goes on unharmed.
TEST_F(StoreTest, OneGameAtATimeWritesAFolder) {
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    const auto runFirstGame = [&] {
        const SaveFolder lock(m_folder.Path(), SaveFolder::Locking::Exclusive);
        Store store(lock, "slot.json");
        store.Data()["stars"] = {2};
        bool bOk = lock.IsLocked() && store.Flush() == WriteFault::None && write(fromChild[1], "1", 1) == 1;
        char go = 0;
        bOk = bOk && read(toChild[0], &go, 1) == 1;
        store.Data()["honour"] = 18;
        _exit(bOk && store.Flush() == WriteFault::None ? 0 : 1);
    };
    const auto folderContents = [this] {
        std::map<std::string, std::optional<std::string>> contents;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path())) {
            contents[entry.path().filename()] = ReadFile(entry.path());
        }
        return contents;
    };

    for (const bool bKilled : {false, true}) {
        SCOPED_TRACE(bKilled ? "the first is killed" : "the first ends");
        const pid_t first = fork();
        ASSERT_GE(first, 0);
        if (first == 0) runFirstGame();
        char ready = 0;
        ASSERT_EQ(read(fromChild[0], &ready, 1), 1);

        const auto before = folderContents();
        EXPECT_THROW(SaveFolder(m_folder.Path(), SaveFolder::Locking::Exclusive), FolderInUse);
        EXPECT_EQ(folderContents(), before);

        int status = 0;
        if (bKilled) kill(first, SIGKILL);
        ASSERT_EQ(write(toChild[1], "1", 1), 1);
        waitpid(first, &status, 0);
        EXPECT_EQ(WIFEXITED(status) && WEXITSTATUS(status) == 0, !bKilled);
        EXPECT_EQ(Store(Folder(), "slot.json").Data()["honour"],
                  bKilled ? nlohmann::json() : nlohmann::json(18));
        EXPECT_EQ(Store(Folder(), "slot.json").Data()["stars"], nlohmann::json({2}));
        std::filesystem::remove(m_file);
    }
    for (const int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(end);
}

// A relative folder would put the saves wherever the game happened to be started.
TEST(PlayerFolderTest, IsAlwaysAbsolute) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::filesystem::path accountData = std::filesystem::path(account->pw_dir) / ".local/share/brondel";
    const struct {
        const char* data;
        const char* home;
        std::filesystem::path expected;
    } cases[] = {
        {"/games", "/home/anna", "/games/brondel"},
        {"games", "/home/anna", "/home/anna/.local/share/brondel"},
        {"", nullptr, accountData},
        {nullptr, "", accountData},
        {nullptr, "anna", accountData},
        {"games", ".", accountData},
    };
    const auto set = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    const std::string data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const auto& [dataValue, homeValue, expected] : cases) {
        set("XDG_DATA_HOME", dataValue);
        set("HOME", homeValue);
        EXPECT_EQ(Stores::PlayerFolder(), expected)
            << (dataValue ? dataValue : "-") << ' ' << (homeValue ? homeValue : "-");
    }

    set("XDG_DATA_HOME", data.empty() ? nullptr : data.c_str());
    set("HOME", home.empty() ? nullptr : home.c_str());

    // An account that the system does not know has no home, and so no folder to save in.
    if (geteuid() != 0) GTEST_SKIP() << "Not root: an account without a home cannot be tried";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        _exit(setuid(4'242'424) == 0 && !Stores::PlayerFolder() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DeflateTest, InflatesOnlyWholeStreamsWithinTheLimit) {
    const std::string text(5000, 'a');
    const std::string packed = Deflate(text);
    EXPECT_EQ(Inflate(packed, 5000), text);
    EXPECT_EQ(Inflate(packed, 4999), std::nullopt);
    EXPECT_EQ(Inflate(packed.substr(0, packed.size() / 2), 5000), std::nullopt);
}

}  // namespace
