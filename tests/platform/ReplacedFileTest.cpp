#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstring>

#include "AccessLists.h"
#include "OrdinaryUser.h"
#include "PlatformTest.h"
#include "platform/Files.h"
#include "platform/Store.h"

namespace {

constexpr uid_t NAMED = ORDINARY_ID + 2;

// A check that fails the `nth` call of a kind for the file `name`, counted from 1, and no other.
std::function<int(DiskCall, const std::string&)> FailNth(DiskCall call, int nth, std::string name,
                                                         int error) {
    return [=, seen = 0](DiskCall made, const std::string& file) mutable {
        return made == call && file == name && ++seen == nth ? error : 0;
    };
}

// A save file of the player's that lets one more account read it, and its group read it, through its list.
class ReplacedFileTest : public PlatformTest {
protected:
    ReplacedFileTest() {
        EXPECT_TRUE(WriteFileAtomically(m_file, R"({"gold": 1})"));
        EXPECT_EQ(chmod(m_file.c_str(), 0640), 0);
        SetList(m_file, 06, 04, 04);
    }

    static void SetList(const std::filesystem::path& file, unsigned owner, unsigned named, unsigned group) {
        const int error = SetAccessList(file, AccessListFor(owner, named, NAMED, group, named | group, 0));
        ASSERT_EQ(error, 0) << std::strerror(error);
    }

    // All that the player made of the file, as bytes to compare.
    std::string Permissions() const {
        struct stat info {};
        if (lstat(m_file.c_str(), &info) != 0) return "gone";
        char list[512];
        const ssize_t size = lgetxattr(m_file.c_str(), ACCESS_LIST, list, sizeof list);
        return std::to_string(info.st_uid) + ' ' + std::to_string(info.st_gid) + ' ' +
               std::to_string(info.st_mode & 07777) + ' ' + std::string(list, size > 0 ? size : 0);
    }
    // And all that it holds.
    std::string Everything() const { return Permissions() + '|' + ReadFile(m_file).value_or("unread"); }
    std::size_t FileCount() const {
        return std::distance(std::filesystem::directory_iterator(m_folder.Path()), {});
    }

    const std::filesystem::path m_file = m_folder.Path() / "slot.json";
};

// A save that cannot read all that the player made of the file that it replaces, its owner, group and mode,
// what this account may do with it and its list of who else may, does not guess: an interrupted call is made
// again, and any other failure leaves the file as it is, and as it is for the rest of the run, and says why.
TEST_F(ReplacedFileTest, WhatASaveCannotReadOfTheOldFileIsNotThrownAway) {
    const struct {
        DiskCall call;
        int nth;  // which of the calls of that kind for the file fails
        std::vector<int> errors;
    } failures[] = {
        // What stands at the name: its owner, group and mode.
        {DiskCall::Status,
         1,
         {EACCES, EBADF, EFAULT, EINVAL, ELOOP, ENAMETOOLONG, ENOMEM, ENOTDIR, EOVERFLOW, EIO, ESTALE,
          EINTR}},
        // Whether this account may write it, and whether it may read it.
        {DiskCall::Access,
         1,
         {EBADF, EFAULT, EINVAL, EIO, ELOOP, ENAMETOOLONG, ENOENT, ENOMEM, ENOTDIR, EINTR}},
        {DiskCall::Access,
         2,
         {EBADF, EFAULT, EINVAL, EIO, ELOOP, ENAMETOOLONG, ENOENT, ENOMEM, ENOTDIR, EROFS, ETXTBSY, EINTR}},
        // The opening of the file, to read its list.
        {DiskCall::Open, 1, {EACCES, EBUSY,   EDQUOT,       EFAULT, EFBIG,      EINVAL,    EISDIR,
                             ELOOP,  EMFILE,  ENAMETOOLONG, ENFILE, ENODEV,     ENOENT,    ENOMEM,
                             ENOSPC, ENOTDIR, ENXIO,        EPERM,  EROFS,      EOVERFLOW, EAGAIN,
                             EIO,    ETXTBSY, ESTALE,       ENOLCK, EOPNOTSUPP, ETIMEDOUT, EINTR}},
        // The list's size, and the list itself.
        {DiskCall::ReadList, 1, {E2BIG, EBADF, EFAULT, EIO, ENOMEM, EPERM, EACCES, ESTALE, ETIMEDOUT, EINTR}},
        {DiskCall::ReadList, 2, {E2BIG, EBADF, EFAULT, EIO, ENOMEM, EPERM, EACCES, ESTALE, ERANGE, EINTR}},
    };
    for (const auto& [call, nth, errors] : failures) {
        for (const int error : errors) {
            SCOPED_TRACE(std::to_string(static_cast<int>(call)) + '#' + std::to_string(nth) + ": " +
                         strerrorname_np(error));
            const std::string before = Everything();
            Store store(Stores::Get().Folder(), "slot.json");
            ASSERT_EQ(store.Data()["gold"], 1);
            store.Data()["gold"] = 2;
            WriteFault told = WriteFault::None;
            {
                const DiskCallsChecked failing(FailNth(call, nth, "slot.json", error));
                told = store.Flush();
            }
            // A list that grew while it was read is asked for again.
            if (error == EINTR || error == ERANGE) {
                EXPECT_EQ(told, WriteFault::None);
                EXPECT_FALSE(store.IsLeftAlone());
                EXPECT_EQ(Everything(), before.substr(0, before.find('|') + 1) + "{\n \"gold\": 2\n}\n");
                ASSERT_TRUE(WriteFileAtomically(m_file, R"({"gold": 1})"));
                ASSERT_EQ(Everything(), before);
                continue;
            }
            EXPECT_EQ(told, FaultOfError(error));
            EXPECT_TRUE(store.IsLeftAlone());
            EXPECT_EQ(Everything(), before);
            // Nothing is written over it for the rest of the run, nor is it deleted.
            EXPECT_EQ(store.Flush(), WriteFault::Known);
            EXPECT_FALSE(store.Clear());
            EXPECT_EQ(Everything(), before);
            EXPECT_EQ(FileCount(), 1u);
        }
    }
}

// The clear answers are no failures to read: a file that may not be written is refused as ever, and one that
// may not be read, which the player may make so, keeps its list all the same.
TEST_F(ReplacedFileTest, TheSystemsClearAnswersAreTakenAsTheyAre) {
    const struct {
        DiskCall call;
        int nth;
        int error;
        WriteFault told;
    } answers[] = {
        {DiskCall::Access, 1, EACCES, WriteFault::NotPermitted},
        {DiskCall::Access, 1, EPERM, WriteFault::NotPermitted},  // an immutable file
        {DiskCall::Access, 1, EROFS, WriteFault::ReadOnlyDisk},
        {DiskCall::Access, 1, ETXTBSY, WriteFault::Failed},
        {DiskCall::Access, 2, EACCES, WriteFault::None},
        {DiskCall::ReadList, 1, ENODATA, WriteFault::None},  // the file has no list after all
        {DiskCall::ReadList, 2, ENODATA, WriteFault::None},  // it was taken away while it was read
    };
    for (const auto& [call, nth, error, told] : answers) {
        SCOPED_TRACE(std::to_string(static_cast<int>(call)) + '#' + std::to_string(nth) + ": " +
                     strerrorname_np(error));
        ASSERT_TRUE(WriteFileAtomically(m_file, R"({"gold": 1})"));
        const std::string before = Everything();
        Store store(Stores::Get().Folder(), "slot.json");
        store.Data()["gold"] = 2;
        {
            const DiskCallsChecked failing(FailNth(call, nth, "slot.json", error));
            EXPECT_EQ(store.Flush(), told);
        }
        EXPECT_FALSE(store.IsLeftAlone());
        if (told != WriteFault::None) {
            EXPECT_EQ(Everything(), before);
        } else if (call == DiskCall::Access) {
            EXPECT_EQ(Everything(), before.substr(0, before.find('|') + 1) + "{\n \"gold\": 2\n}\n");
        }
        EXPECT_EQ(FileCount(), 1u);
        SetList(m_file, 06, 04, 04);
    }
}

// A new file that cannot be given all of the old one's is not put in its place: the save fails as any failed
// write does, the old file stays as it was, and the next save tries again. A refusal to give it the old
// owner is no such failure.
TEST_F(ReplacedFileTest, ANewFileThatCannotTakeOverIsNotPutInPlace) {
    const struct {
        DiskCall call;
        int nth;
        int error;
        WriteFault told;
    } cases[] = {
        {DiskCall::SetPermissions, 1, EIO, WriteFault::DiskError},  // the owner and group
        {DiskCall::SetPermissions, 1, EROFS, WriteFault::ReadOnlyDisk},
        {DiskCall::SetPermissions, 2, ENOMEM, WriteFault::OutOfMemory},  // the mode
        {DiskCall::SetPermissions, 3, ENOSPC, WriteFault::DiskFull},     // the list
        {DiskCall::SetPermissions, 3, EDQUOT, WriteFault::QuotaFull},
        {DiskCall::SetPermissions, 3, EIO, WriteFault::DiskError},
        {DiskCall::Status, 1, EIO, WriteFault::DiskError},  // what the new file was given
        {DiskCall::SetPermissions, 1, EINTR, WriteFault::None},
        {DiskCall::SetPermissions, 3, EINTR, WriteFault::None},
        {DiskCall::SetPermissions, 1, EPERM, WriteFault::None},
        {DiskCall::SetPermissions, 1, EINVAL, WriteFault::None},  // an owner that this system cannot name
    };
    for (const auto& [call, nth, error, told] : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(call)) + '#' + std::to_string(nth) + ": " +
                     strerrorname_np(error));
        ASSERT_TRUE(WriteFileAtomically(m_file, R"({"gold": 1})"));
        const std::string before = Everything();
        const std::string kept = Permissions() + '|';
        Store store(Stores::Get().Folder(), "slot.json");
        store.Data()["gold"] = 2;
        {
            // The new file's own calls are for its temporary name.
            const DiskCallsChecked failing([&, seen = 0](DiskCall made, const std::string& name) mutable {
                return made == call && name.starts_with("slot.json.") && ++seen == nth ? error : 0;
            });
            EXPECT_EQ(store.Flush(), told);
        }
        EXPECT_FALSE(store.IsLeftAlone());
        EXPECT_EQ(FileCount(), 1u);
        if (told != WriteFault::None) {
            EXPECT_EQ(Everything(), before);
            EXPECT_EQ(store.Flush(), WriteFault::None);
        }
        EXPECT_EQ(Everything(), kept + "{\n \"gold\": 2\n}\n");
    }
}

// A file that the player may write and not read, which they may make so while the game runs, keeps its list:
// the game opens it to read the list as it may open it.
TEST_F(ReplacedFileTest, AFileThatThePlayerMayOnlyWriteKeepsItsList) {
    RunAsOrdinaryUser(m_folder.Path(), [&] {
        Store store(Stores::Get().Folder(), "slot.json");
        ASSERT_EQ(store.Data()["gold"], 1);
        ASSERT_EQ(chmod(m_file.c_str(), 0240), 0);
        SetList(m_file, 02, 04, 04);
        const std::string writeOnly = Permissions();
        store.Data()["gold"] = 2;
        EXPECT_EQ(store.Flush(), WriteFault::None);
        EXPECT_EQ(Permissions(), writeOnly);
        EXPECT_FALSE(ReadFile(m_file).has_value());
    });
    ASSERT_EQ(chmod(m_file.c_str(), 0640), 0);
    EXPECT_EQ(ReadFile(m_file), "{\n \"gold\": 2\n}\n");
}

// A folder's list for new files is not given to a file that replaces one without a list, which the player
// may have taken away: only what the old file let others do is kept.
TEST_F(ReplacedFileTest, AFolderGivesAReplacingFileNoListOfItsOwn) {
    const std::filesystem::path saves = m_folder.Path() / "saves";
    std::filesystem::create_directory(saves);
    SetList(saves, 07, 07, 05);
    std::string list(512, '\0');
    list.resize(std::max<ssize_t>(0, getxattr(saves.c_str(), ACCESS_LIST, list.data(), list.size())));
    ASSERT_EQ(setxattr(saves.c_str(), "system.posix_acl_default", list.data(), list.size(), 0), 0);
    const SaveFolder folder(saves, SaveFolder::Locking::None);
    const std::filesystem::path file = saves / "slot.json";
    for (const bool bOwnList : {false, true}) {
        SCOPED_TRACE(bOwnList ? "a list of its own" : "no list");
        std::filesystem::remove(file);
        ASSERT_TRUE(WriteFileAtomically(file, R"({"gold": 1})"));
        ASSERT_GT(getxattr(file.c_str(), ACCESS_LIST, nullptr, 0), 0) << "a new file takes the folder's list";
        removexattr(file.c_str(), ACCESS_LIST);
        ASSERT_EQ(chmod(file.c_str(), 0640), 0);
        if (bOwnList) SetList(file, 06, 02, 04);
        std::string before(512, '\0');
        before.resize(
            std::max<ssize_t>(0, getxattr(file.c_str(), ACCESS_LIST, before.data(), before.size())));
        Store store(folder, "slot.json");
        store.Data()["gold"] = 2;
        ASSERT_EQ(store.Flush(), WriteFault::None);
        std::string after(512, '\0');
        after.resize(std::max<ssize_t>(0, getxattr(file.c_str(), ACCESS_LIST, after.data(), after.size())));
        EXPECT_EQ(after, before);
        struct stat info {};
        ASSERT_EQ(stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, bOwnList ? 0660u : 0640u);
    }
}

}  // namespace
