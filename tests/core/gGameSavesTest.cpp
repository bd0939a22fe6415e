#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "OrdinaryUser.h"
#include "core/AchievementMgr.h"
#include "core/Application.h"
#include "core/IGame.h"
#include "core/SaveRecord.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/BuildSettings.h"
#include "platform/Files.h"
#include "platform/Store.h"
#include "platform/TempFolder.h"
#include "platform/display/TextField.h"
#include "screens/mcPopupDialogCls.h"

namespace {

class gGameSavesTest : public testing::Test {
protected:
    gGameSavesTest() { BuildSettings::Get() = {}; }

    gGame& Start(const std::filesystem::path& storeFolder) {
        m_application.emplace(storeFolder, Application::Start::Blank);
        return *IGame::Game();
    }

    static auto CountNotices() {
        return std::ranges::count_if(IGame::GetInstance()->Children(), [](const auto& child) {
            return dynamic_cast<const mcPopupDialogCls*>(child.get()) != nullptr;
        });
    }

    static std::vector<std::string> Notices() {
        std::vector<std::string> notices;
        const std::function<void(const DisplayObject&)> collect = [&](const DisplayObject& object) {
            const auto* field = dynamic_cast<const TextField*>(&object);
            if (field && field->name == "txtMessage") notices.push_back(field->Text());
            if (const auto* container = dynamic_cast<const Sprite*>(&object)) {
                for (const auto& child : container->Children()) collect(*child);
            }
        };
        for (const auto& child : IGame::GetInstance()->Children()) {
            if (dynamic_cast<const mcPopupDialogCls*>(child.get())) collect(*child);
        }
        return notices;
    }

    TempFolder m_folder;
    std::optional<Application> m_application;
};

TEST_F(gGameSavesTest, ProgressTowardsAnAchievementSurvivesQuitting) {
    gGame& first = Start(m_folder.Path());
    first.NewGame(1);
    first.GetAchievementMgr()->IncrementCounter(ACV_DEATHONAIR, 29);
    first.SaveGame(1);

    gGame& second = Start(m_folder.Path());
    ASSERT_TRUE(second.LoadGame(1));
    EXPECT_EQ(second.GetAchievementMgr()->GetCount(ACV_DEATHONAIR), 29);
    EXPECT_FALSE(second.LoadGame(2));
    EXPECT_EQ(second.GetAchievementMgr()->GetCount(ACV_DEATHONAIR), 0);
}

TEST_F(gGameSavesTest, AnOnlineGameNeverReachesALocalSlot) {
    gGameData online;
    online.AchievementCtrs[ACV_LETSTOAST] = 4;
    gGame& game = Start(m_folder.Path());
    ASSERT_TRUE(game.LoadOnlineGame(SaveRecord::Encode(SaveRecord::Write(online))));
    EXPECT_EQ(game.GetAchievementMgr()->GetCount(ACV_LETSTOAST), 4);

    game.SaveGame(0);
    EXPECT_FALSE(game.LoadGame(0));
}

TEST_F(gGameSavesTest, ThePlayerIsToldOfEveryKindOfFailure) {
    const std::filesystem::path slotFile = m_folder.Path() / "vrBrondel0.json";
    ASSERT_TRUE(WriteFileAtomically(slotFile, R"({"bSaved": true, "Hon)"));
    gGame& game = Start(m_folder.Path());
    EXPECT_FALSE(game.LoadGame(0));
    EXPECT_EQ(CountNotices(), 1);
    EXPECT_FALSE(game.LoadOnlineGame("f00d"));
    EXPECT_EQ(CountNotices(), 2);

    // No file can take the place of a folder.
    std::filesystem::create_directory(slotFile);
    game.SaveGame(0);
    game.SaveGame(0);
    EXPECT_EQ(CountNotices(), 3);
}

// The sound settings are saved as the game is, and a failure is told in the window, once for its cause.
TEST_F(gGameSavesTest, SoundSettingsThatCannotBeSavedAreToldOnce) {
    RunAsOrdinaryUser(m_folder.Path(), [&] {
        gGame& game = Start(m_folder.Path());
        game.NewGame(0);
        chmod(m_folder.Path().c_str(), 0555);
        IGame::SaveGameSettings({.MuteSounds = true});
        IGame::SaveGameSettings({.MuteMusic = true});
        game.SaveGame(0);
        chmod(m_folder.Path().c_str(), 0755);
        EXPECT_EQ(Notices(),
                  std::vector<std::string>{"Your sound settings could not be saved,\nas writing its "
                                           "file was not permitted.\nThe game plays on and saves\n"
                                           "again when it can."});
        IGame::SaveGameSettings({.MuteSounds = true});
        EXPECT_EQ(CountNotices(), 1);
        m_application.reset();
        EXPECT_EQ(ReadFile(m_folder.Path() / "GameSettings.json"),
                  "{\n \"MuteMusic\": false,\n \"MuteSounds\": true\n}\n");
    });
}

// Each notice says what became of the file, and a file that was not set aside is never written over.
TEST_F(gGameSavesTest, ASlotThatCannotBeUsedIsReportedForWhatHappened) {
    const std::filesystem::path slotFile = m_folder.Path() / "vrBrondel0.json";
    const std::string damaged = R"({"bSaved": true, "Hon)";
    const std::string sound = R"({"bSaved": false})";
    const struct {
        const char* situation;
        const std::string& contents;
        mode_t folderMode;
        mode_t fileMode;
        std::vector<std::string> notices;
        bool bInPlace;
    } cases[] = {
        {"damaged",
         damaged,
         0755,
         0644,
         {"The game in slot 1 is damaged.\nIts file was kept under another name."},
         false},
        {"damaged in a read-only folder",
         damaged,
         0555,
         0644,
         {"The save folder may not be written to.\nThis game will not be saved.",
          "The game in slot 1 is damaged.\nIts file could not be moved, so it was\nleft as it is: nothing is "
          "saved "
          "there."},
         true},
        {"closed to the game",
         sound,
         0755,
         0000,
         {"The game in slot 1 cannot be read.\nIts file may not be opened, so it was\nleft as it is: nothing "
          "is "
          "saved there."},
         true},
        {"in a folder closed to the game",
         sound,
         0600,
         0644,
         {"The save folder may not be opened.\nThis game will not be saved."},
         true},
    };
    if (geteuid() == 0) std::cout << "As root, each case runs in a child that has given up being root\n";
    for (const auto& [situation, contents, folderMode, fileMode, notices, bInPlace] : cases) {
        SCOPED_TRACE(situation);
        ASSERT_TRUE(WriteFileAtomically(slotFile, contents));
        RunAsOrdinaryUser(m_folder.Path(), [&] {
            chmod(slotFile.c_str(), fileMode);
            chmod(m_folder.Path().c_str(), folderMode);
            gGame& game = Start(m_folder.Path());
            EXPECT_FALSE(game.LoadGame(0));
            EXPECT_EQ(Notices(), notices);
            game.SaveGame(0);
            chmod(m_folder.Path().c_str(), 0755);
            chmod(slotFile.c_str(), 0644);
            EXPECT_EQ(ReadFile(slotFile) == contents, bInPlace);
            // Once the folder may be written again, a damaged file is set aside before anything is saved.
            game.SaveGame(0);
            m_application.reset();
            int kept = 0;
            for (const auto& file : std::filesystem::directory_iterator(m_folder.Path())) {
                kept += ReadFile(file.path()) == contents;
            }
            EXPECT_EQ(kept, 1);
        });
        std::filesystem::remove_all(m_folder.Path());
        std::filesystem::create_directory(m_folder.Path());
    }
}

TEST_F(gGameSavesTest, WithNowhereToSaveTheGameSaysSoOnceAndPlaysOn) {
    gGame& game = Start({});
    EXPECT_FALSE(game.LoadGame(0));
    EXPECT_FALSE(game.LoadGame(1));
    EXPECT_EQ(Notices(),
              std::vector<std::string>{"There is no home folder to save in.\nThis game will not be saved."});
    game.GetGameData()->HonorPts = 18;
    game.SaveGame(1);
    EXPECT_EQ(CountNotices(), 1);
    game.GetGameData()->HonorPts = 0;
    ASSERT_TRUE(game.LoadGame(1));
    EXPECT_EQ(game.GetGameData()->HonorPts, 18);
}

}  // namespace
