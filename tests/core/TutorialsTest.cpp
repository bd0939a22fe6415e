#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BattleTest.h"
#include "core/DialogMgr.h"
#include "core/gDataBank.h"
#include "core/gUtil.h"
#include "screens/mcTutorialCls.h"
#include "towers/gTowerSpot.h"
#include "world/gEnemyMgr.h"

namespace {

// The three that the first level opens as it is set up.
const std::vector<std::string> FIRST_LEVEL = {"sprTowerSpotTut", "sprHUDPanelTut", "sprEntryGoalTut"};

class TutorialsTest : public BattleTest {
protected:
    // A battle with the first level's tutorials unseen on disk, as a new profile has them.
    void StartUnseen() {
        StartOnMeadow();
        for (const std::string& picture : FIRST_LEVEL) Profile().TutorialsOpened.erase(picture);
        Game().SaveGame(0);
    }

    static std::vector<std::string> Unseen() {
        std::vector<std::string> unseen;
        for (const std::string& picture : FIRST_LEVEL) {
            if (!Profile().TutorialsOpened.contains(picture)) unseen.push_back(picture);
        }
        return unseen;
    }

    // Of the first level's, those that the save holds: all that a kill at this moment would keep.
    static std::set<std::string> SeenOnDisk() {
        gGameData saved;
        EXPECT_TRUE(gGame::LoadGameData(0, saved));
        std::set<std::string> seen;
        for (const std::string& picture : FIRST_LEVEL) {
            if (saved.TutorialsOpened.contains(picture)) seen.insert(picture);
        }
        return seen;
    }

    static mcTutorialCls* InView() {
        auto* panel = dynamic_cast<mcTutorialCls*>(Game().GetDialogMgr()->GetActiveDialog());
        return panel && panel->CurrentFrame() > 1 ? panel : nullptr;
    }

    static int PanelsOn(const Sprite& parent) {
        return static_cast<int>(std::ranges::count_if(parent.Children(), [](const auto& child) {
            return dynamic_cast<const mcTutorialCls*>(child.get()) != nullptr;
        }));
    }

    // The tutorials that come into view, one after another, each closed as it comes.
    std::vector<std::string> Watch() {
        std::vector<std::string> shown;
        while (StepUntil([] { return InView() != nullptr; }, 3)) {
            shown.push_back(InView()->Picture());
            InView()->RemoveFromParent();
            Step();
        }
        return shown;
    }

    // The game closes, starts again on the same saves and plays the first level.
    std::vector<std::string> ShownAfterARestart() {
        m_app.reset();
        m_app.emplace(m_folder.Path(), Application::Start::Blank);
        IGame::GetInstance()->SkipToBattle(0);
        return Watch();
    }
};

// A tutorial counts as seen from the moment it comes into view, and no sooner: whatever else happens to it,
// one that the player never saw comes again, and one that was seen stays seen, even after a kill.
TEST_F(TutorialsTest, OnlyATutorialThatCameIntoViewCountsAsSeen) {
    const std::string spot = FIRST_LEVEL[0];
    const std::string panel = FIRST_LEVEL[1];
    const auto openTwo = [&] {
        for (const std::string& picture : {spot, panel}) EXPECT_TRUE(gUtil::OpenTutorial(picture));
    };
    struct Moment {
        const char* what;
        std::function<void()> happen;
        std::set<std::string> seen;
    };
    const std::vector<Moment> moments = {
        {"as the first is opened", openTwo, {}},
        {"as the first comes into view",
         [&] {
             openTwo();
             ASSERT_TRUE(StepUntil([] { return InView() != nullptr; }, 1));
         },
         {spot}},
        {"as the second comes into view",
         [&] {
             openTwo();
             Step(3);
             InView()->RemoveFromParent();
             ASSERT_TRUE(StepUntil([&] { return InView() && InView()->Picture() == panel; }, 1));
         },
         {spot, panel}},
        {"with both waiting behind a unit card that is left with the battle",
         [&] {
             Game().GetEnemyMgr()->ShowUnitInfoDlg(*gDataBank::GetInstance().GetUnitDesc("Orc", 0));
             openTwo();
             StepSeconds(2);
             Game().DestroyGame();
         },
         {}},
        {"with both waiting for an open menu as the battle is left",
         [&] {
             OpenMenuOf(SpotAt("node7"));
             openTwo();
             StepSeconds(2);
             EXPECT_EQ(InView(), nullptr);
             Game().DestroyGame();
         },
         {}},
        {"with both waiting for an open menu as the battle is won",
         [&] {
             OpenMenuOf(SpotAt("node7"));
             openTwo();
             Game().GetEnemyMgr()->OnGameEnded();
             StepSeconds(3);
         },
         {}},
        {"with both waiting behind a toast as the battle is lost",
         [&] {
             const auto toast = IGame::GetLayer(LAYER_GUI).AddNew<Clip>();
             Game().GetDialogMgr()->AddDialog(toast, true);
             openTwo();
             Game().ApplyDamageToPlayer(MAX_PLAYER_HP);
             Step();
             toast->RemoveFromParent();
             StepSeconds(3);
         },
         {}},
        {"with the queue emptied under the first in view",
         [&] {
             openTwo();
             Step(3);
             Game().GetDialogMgr()->Reset();
             StepSeconds(2);
         },
         {spot}},
        {"with the guardians' tutorial still to come as the battle is left",
         [&] {
             StartBattle(10);
             Profile().TutorialsOpened.erase("sprTowerGuardianTut");
             for (const std::string& picture : FIRST_LEVEL) Profile().TutorialsOpened.erase(picture);
             Game().SaveGame(0);
             StepSeconds(1);
             Game().DestroyGame();
             StepSeconds(2);
             gGameData saved;
             ASSERT_TRUE(gGame::LoadGameData(0, saved));
             EXPECT_FALSE(saved.TutorialsOpened.contains("sprTowerGuardianTut"));
         },
         {}},
    };
    for (const auto& [what, happen, seen] : moments) {
        StartUnseen();
        happen();
        EXPECT_EQ(SeenOnDisk(), seen) << what;
        // None that waited as its battle ended came into view under the result.
        if (Game().IsGameOver()) {
            EXPECT_EQ(InView(), nullptr) << what;
        }

        std::vector<std::string> unseen;
        for (const std::string& picture : FIRST_LEVEL) {
            if (!seen.contains(picture)) unseen.push_back(picture);
        }
        EXPECT_EQ(ShownAfterARestart(), unseen) << what;
        EXPECT_TRUE(Unseen().empty()) << what;
        EXPECT_EQ(SeenOnDisk().size(), FIRST_LEVEL.size()) << what;
    }
}

// One that waits to be shown is on its way: opening it again adds no second panel, and the one that would
// follow a seen one is not opened yet. A panel that the queue let go of unseen may be opened anew.
TEST_F(TutorialsTest, ATutorialOnItsWayIsNotOpenedTwice) {
    StartUnseen();
    Profile().TutorialsOpened.erase("sprWindTut");
    Profile().TutorialsOpened.erase("sprFallingTut");
    const auto windReady = [] {
        if (!gUtil::OpenTutorial("sprWindTut")) gUtil::OpenTutorial("sprFallingTut");
    };
    const Sprite& gui = IGame::GetLayer(LAYER_GUI);
    OpenMenuOf(SpotAt("node7"));
    for (int i = 0; i < 3; ++i) {
        windReady();
        EXPECT_TRUE(gUtil::OpenTutorial(FIRST_LEVEL[0]));
    }
    EXPECT_EQ(PanelsOn(gui), 2);

    Game().SetContextMenu(nullptr);
    EXPECT_EQ(Watch(), (std::vector<std::string>{"sprWindTut", FIRST_LEVEL[0]}));
    windReady();
    EXPECT_FALSE(gUtil::OpenTutorial(FIRST_LEVEL[0]));
    EXPECT_EQ(Watch(), std::vector<std::string>{"sprFallingTut"});

    EXPECT_TRUE(gUtil::OpenTutorial(FIRST_LEVEL[1]));
    Game().GetDialogMgr()->Reset();
    EXPECT_TRUE(gUtil::OpenTutorial(FIRST_LEVEL[1]));
    EXPECT_EQ(PanelsOn(gui), 1);
    EXPECT_EQ(Watch(), std::vector<std::string>{FIRST_LEVEL[1]});

    // One that is not queued comes into view at once.
    Sprite& top = *IGame::GetInstance();
    EXPECT_TRUE(gUtil::OpenTutorial(FIRST_LEVEL[2], top, false));
    EXPECT_TRUE(gUtil::OpenTutorial(FIRST_LEVEL[2], top, false));
    EXPECT_EQ(PanelsOn(top), 1);
    EXPECT_EQ(SeenOnDisk().size(), 2U);
    Step(2);
    EXPECT_EQ(SeenOnDisk().size(), 3U);
    EXPECT_FALSE(gUtil::OpenTutorial(FIRST_LEVEL[2], top, false));
}

}  // namespace
