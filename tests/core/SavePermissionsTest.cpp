#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstring>

#include "AccessLists.h"
#include "PlatformTest.h"
#include "ScreenTest.h"
#include "platform/Files.h"

namespace {

// A game whose saves the player has opened to one more account, and to their group, by lists.
class SavePermissionsTest : public ScreenTest {
protected:
    void SetUp() override {
        Launch();
        Game().NewGame(0);
        IGame::SaveGameSettings({});
        Game().SaveGame(0);
        ASSERT_TRUE(TakeNotices().empty());
        for (const char* name : {"GameSettings.json", "vrBrondel0.json"}) {
            const std::filesystem::path file = m_folder.Path() / name;
            ASSERT_EQ(chmod(file.c_str(), 0640), 0);
            const int error = SetAccessList(file, AccessListFor(06, 04, 4242, 04, 04, 0));
            ASSERT_EQ(error, 0) << std::strerror(error);
        }
    }

    // What the player made of a file and what it holds.
    std::string Everything(const std::string& name) const {
        const std::filesystem::path file = m_folder.Path() / name;
        struct stat info {};
        if (lstat(file.c_str(), &info) != 0) return "gone";
        char list[512];
        const ssize_t size = lgetxattr(file.c_str(), ACCESS_LIST, list, sizeof list);
        return std::to_string(info.st_mode & 07777) + ' ' + std::string(list, size > 0 ? size : 0) + '|' +
               ReadFile(file).value_or("unread");
    }
};

// The mute that the player sets, or the game that they save, while the game cannot find out who may use its
// file, is told as not saved and why; the file keeps its list, its mode and what it holds until the next run,
// which saves it again as it was made.
TEST_F(SavePermissionsTest, ASaveThatCannotReadWhoMayUseItsFileLeavesItForTheNextRun) {
    const struct {
        int error;
        const char* reason;
    } cases[] = {{ENOMEM, "the system ran out of memory."},
                 {EMFILE, "too many files are open."},
                 {EIO, "the disk reported an error."}};
    for (const auto& [error, reason] : cases) {
        SCOPED_TRACE(strerrorname_np(error));
        const std::string settings = Everything("GameSettings.json");
        const std::string slot = Everything("vrBrondel0.json");
        {
            const DiskCallsChecked failing([error = error](DiskCall call, const std::string& name) {
                return call == DiskCall::Open && name.ends_with(".json") ? error : 0;
            });
            IGame::SaveGameSettings({.MuteSounds = true});
            Game().SaveGame(0);
        }
        const std::string because = std::string(":\nthe permissions of its file could not\nbe read, as ") +
                                    reason + "\nThe file is left as it is until\nthe game starts again.";
        EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"Your sound settings could not be saved" + because,
                                                           "Your game could not be saved" + because}));
        // Nothing more is tried over them in this run, and nothing more is told.
        IGame::SaveGameSettings({.MuteMusic = true});
        Game().SaveGame(0);
        EXPECT_TRUE(TakeNotices().empty());
        Game().ClearSaveSlot(0);
        EXPECT_EQ(TakeNotices(),
                  (std::vector<std::string>{"The game could not be deleted,\nas its file is left "
                                            "as it is\nuntil the game starts again."}));
        EXPECT_EQ(Everything("GameSettings.json"), settings);
        EXPECT_EQ(Everything("vrBrondel0.json"), slot);

        Launch();
        IGame::SaveGameSettings({.MuteSounds = true});
        IGame::SaveGameSettings({});
        Game().NewGame(0);
        Game().SaveGame(0);
        EXPECT_TRUE(TakeNotices().empty());
        EXPECT_EQ(Everything("GameSettings.json"), settings);
        EXPECT_EQ(Everything("vrBrondel0.json").substr(0, slot.find('|')), slot.substr(0, slot.find('|')));
    }

    // An interrupted open is made again, and the save lands with all that the player made of the file.
    const std::string before = Everything("GameSettings.json");
    {
        const DiskCallsChecked interrupted(FailOnce(DiskCall::Open, "GameSettings.json", EINTR));
        IGame::SaveGameSettings({.MuteSounds = true});
    }
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_EQ(Everything("GameSettings.json"), before.substr(0, before.find('|') + 1) +
                                                   "{\n \"MuteMusic\": false,\n \"MuteSounds\": true\n}\n");
}

}  // namespace
