#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
