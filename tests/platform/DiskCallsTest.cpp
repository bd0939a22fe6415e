#include <sys/stat.h>

#include <cstring>
#include <map>

#include "PlatformTest.h"
#include "core/SaveNotices.h"
#include "platform/Files.h"
#include "platform/SaveFolder.h"
#include "platform/Store.h"

namespace {

namespace fs = std::filesystem;

std::string Trace(DiskCall call, const std::string& name, int error) {
    return std::to_string(static_cast<int>(call)) + ' ' + fs::path(name).filename().string() + ": " +
           strerrorname_np(error);
}

class DiskCallsTest : public PlatformTest {
protected:
    std::map<std::string, std::optional<std::string>> Contents() const {
        std::map<std::string, std::optional<std::string>> found;
        for (const auto& entry : fs::directory_iterator(m_folder.Path())) {
            found[entry.path().filename()] = ReadFile(entry.path());
        }
        return found;
    }
    static const SaveFolder& Folder() { return Stores::Get().Folder(); }
};

// A damaged file that the store cannot move, or whose new name it cannot look at, stays where it is and is
// told so, and no file that an earlier run kept under such a name is ever replaced: a name that could not be
// looked at may hold one. A file that the system cannot be seen to have deleted is not taken for deleted.
TEST_F(DiskCallsTest, WhatTheStoreCannotSeeItDoesNotTakeForGone) {
    const std::string damaged = "{";
    const struct {
        DiskCall call;
        const char* name;
        std::vector<int> errors;
    } failures[] = {
        {DiskCall::Rename,
         "slot.json",
         {EPERM, EACCES, EBUSY, EIO, ENOSPC, EDQUOT, EROFS, EXDEV, ENOMEM, EMLINK}},
        {DiskCall::Status, "slot.json.damaged", {EIO, ENOMEM, EACCES, ELOOP, EOVERFLOW, ESTALE}},
        {DiskCall::Status, "slot.json.damaged2", {EIO, ENOMEM, EACCES, ESTALE}},
    };
    for (const auto& [call, name, errors] : failures) {
        for (const int error : errors) {
            SCOPED_TRACE(Trace(call, name, error));
            for (const auto& entry : fs::directory_iterator(m_folder.Path())) fs::remove(entry.path());
            ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "slot.json", damaged));
            ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "slot.json.damaged", "kept before"));
            const auto before = Contents();
            std::optional<Store> store;
            {
                const DiskCallsChecked failing(FailOnce(call, name, error));
                store.emplace(Folder(), "slot.json");
            }
            EXPECT_EQ(store->TakeTroubleReport(), Store::Trouble::LeftInPlace);
            EXPECT_EQ(Contents(), before);
            // The next save moves it once the system lets it.
            store->Data()["gold"] = 2;
            EXPECT_EQ(store->Flush(), WriteFault::None);
            EXPECT_EQ(ReadFile(m_folder.Path() / "slot.json.damaged2"), damaged);
            EXPECT_EQ(ReadFile(m_folder.Path() / "slot.json.damaged"), "kept before");
            EXPECT_EQ(Store(Folder(), "slot.json").Data()["gold"], 2);
        }
    }

    // A file that was not deleted, or that could not be looked at since, may still be there.
    const struct {
        DiskCall call;
        int error;
        bool bGone;
    } deletions[] = {
        {DiskCall::Delete, EPERM, false}, {DiskCall::Delete, EBUSY, false}, {DiskCall::Delete, EIO, false},
        {DiskCall::Delete, EROFS, false}, {DiskCall::Status, EIO, true},    {DiskCall::Status, ENOMEM, true},
    };
    for (const auto& [call, error, bGone] : deletions) {
        SCOPED_TRACE(Trace(call, "slot.json", error));
        Store cleared(Folder(), "slot.json");
        cleared.Data()["gold"] = 3;
        ASSERT_EQ(cleared.Flush(), WriteFault::None);
        {
            const DiskCallsChecked failing(FailOnce(call, "slot.json", error));
            EXPECT_FALSE(cleared.Clear());
        }
        EXPECT_EQ(fs::exists(m_folder.Path() / "slot.json"), !bGone);
        EXPECT_TRUE(cleared.Data().empty());
    }
}

// Each call by which the game finds and makes its folder may fail as the system may fail it; the player is
// told at the start what keeps the saves, none is locked that cannot keep them, and nothing is left behind.
// A full disk is no fault of the folder: room may be made while the game runs.
TEST_F(DiskCallsTest, EachCallThatFindsTheFolderIsToldAsWhatFailed) {
    using enum SaveFolder::Fault;
    const fs::path saves = m_folder.Path() / "saves";
    const fs::path inner = saves / "inner";
    const std::string notSaved = "\nThis game will not be saved.";
    const struct {
        DiskCall call;
        fs::path name;
        int error;
        SaveFolder::Fault fault;
        std::string notice;
    } cases[] = {
        {DiskCall::Status, saves, EIO, Failed,
         "\"saves\" could not be opened,\nas the disk reported an error.\nThe saves have nowhere to go."},
        {DiskCall::Status, saves, ENOMEM, Failed,
         "\"saves\" could not be opened,\nas the system ran out of memory.\nThe saves have nowhere to go."},
        {DiskCall::Status, saves, ENAMETOOLONG, PathTooLong,
         "The path of the save folder is\nlonger than the system takes."},
        {DiskCall::Status, saves, EACCES, Closed,
         "\"" + m_folder.Path().filename().string() +
             "\" may not be opened,\nso the saves have nowhere to go."},
        {DiskCall::MakeFolder, saves, ENOSPC, DiskFull, "The disk is too full\nto make the save folder."},
        {DiskCall::MakeFolder, inner, EDQUOT, DiskFull,
         "The account's disk quota is used up,\nso the save folder cannot be made."},
        {DiskCall::MakeFolder, inner, EROFS, ReadOnlyDisk,
         "The save folder is on a disk\nthat may not be written to."},
        {DiskCall::MakeFolder, inner, EACCES, CannotMake,
         "The save folder cannot be made,\nas \"inner\" may not be made."},
        {DiskCall::MakeFolder, inner, EIO, CannotMake,
         "The save folder cannot be made,\nas the disk reported an error."},
        {DiskCall::Open, inner, EMFILE, Failed,
         "The save folder could not be opened,\nas too many files are open."},
        {DiskCall::Open, inner, EACCES, Closed, "The save folder may not be opened."},
        {DiskCall::Open, inner, ENOTDIR, NotAFolder,
         "\"inner\" is not a folder,\nso the saves have nowhere to go."},
        {DiskCall::Access, inner, EACCES, Closed, "The save folder may not be opened."},
        {DiskCall::Access, inner, EIO, Failed,
         "The save folder could not be opened,\nas the disk reported an error."},
        {DiskCall::Lock, inner, ENOLCK, NoLock, "The save folder cannot be locked\nagainst a second game."},
        {DiskCall::Lock, inner, EINTR, None, ""},
        {DiskCall::Status, ".", EIO, Failed,
         "The save folder could not be opened,\nas the disk reported an error."},
        {DiskCall::Status, ".", ENOTTY, None, ""},  // a disk that keeps no marks on its folders
        {DiskCall::Access, ".", EROFS, ReadOnlyDisk,
         "The save folder is on a disk\nthat may not be written to."},
        {DiskCall::Access, ".", EACCES, NotWritable, "The save folder may not be written to."},
        {DiskCall::Create, "", ENOSPC, None, ""},
        {DiskCall::Create, "", EIO, None, ""},
    };
    for (const auto& [call, name, error, fault, notice] : cases) {
        SCOPED_TRACE(Trace(call, name, error));
        fs::remove_all(saves);
        {
            const DiskCallsChecked failing(FailOnce(call, name, error));
            const SaveFolder folder(inner, SaveFolder::Locking::Exclusive);
            EXPECT_EQ(folder.GetFault(), fault);
            EXPECT_EQ(SaveNotices::OfFolder(folder), notice.empty() ? "" : notice + notSaved);
            EXPECT_EQ(folder.IsLocked(), fault == None);
        }
        EXPECT_TRUE(!fs::exists(inner) || fs::is_empty(inner));
        EXPECT_TRUE(SaveFolder(inner, SaveFolder::Locking::Exclusive).CanWrite())
            << "a fault outlived its cause";
    }
}

// A start that cannot list its folder, or look at what it lists, leaves what a killed save left there for a
// later start, and saves all the same.
TEST_F(DiskCallsTest, LeftoversThatCannotBeListedWaitForALaterStart) {
    const fs::path saves = m_folder.Path() / "saves";
    const std::string leftover = "slot.json.0123456789abcdef.tmp";
    const struct {
        DiskCall call;
        std::string name;
        int error;
    } cases[] = {
        {DiskCall::Open, ".", EMFILE},     {DiskCall::Open, ".", ENOMEM},
        {DiskCall::Read, ".", EIO},        {DiskCall::Read, ".", ENOENT},
        {DiskCall::Status, leftover, EIO}, {DiskCall::Delete, leftover, EBUSY},
        {DiskCall::Delete, leftover, EIO},
    };
    for (const auto& [call, name, error] : cases) {
        SCOPED_TRACE(Trace(call, name, error));
        ASSERT_TRUE(WriteFileAtomically(saves / leftover, "{"));
        {
            const DiskCallsChecked failing(FailOnce(call, name, error));
            const SaveFolder held(saves, SaveFolder::Locking::Exclusive);
            EXPECT_TRUE(held.CanWrite());
            EXPECT_TRUE(fs::exists(saves / leftover));
            Store store(held, "slot.json");
            store.Data()["gold"] = 1;
            EXPECT_EQ(store.Flush(), WriteFault::None);
        }
        const SaveFolder next(saves, SaveFolder::Locking::Exclusive);
        EXPECT_FALSE(fs::exists(saves / leftover));
        EXPECT_EQ(Store(next, "slot.json").Data()["gold"], 1);
    }
}

}  // namespace
