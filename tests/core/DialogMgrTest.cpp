/*
 * Puts plain clips and real tutorials through the battle's dialog queue and checks which one has
 * its turn and whether the game is paused. A waiting clip has mouseChildren off and the one whose
 * turn it is has it on, so the tests read the queue's order from that flag. A dialog ends by
 * leaving its parent, and a step is run before the next one is looked for.
 */
#include "core/DialogMgr.h"

#include "BattleTest.h"
#include "core/gUtil.h"
#include "dev/Driver.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "towers/gContextMenu.h"
#include "towers/gTowerSpot.h"

namespace {

class DialogMgrTest : public BattleTest {
protected:
    static std::shared_ptr<Clip> Queue(bool bDontPause = false) {
        const auto dialog = IGame::GetLayer(LAYER_GUI).AddNew<Clip>();
        Game().GetDialogMgr()->AddDialog(dialog, bDontPause);
        return dialog;
    }
    void Close(Clip& dialog) {
        dialog.RemoveFromParent();
        Step();
    }

    Driver m_driver{*m_app};
};

TEST_F(DialogMgrTest, DialogsTakeTurnsAndOnlyToastsLetTheBattleRun) {
    const auto tutorial = Queue();
    const auto toast = Queue(true);
    const auto card = Queue();
    EXPECT_TRUE(Game().IsPaused());
    EXPECT_FALSE(toast->mouseChildren);

    Close(*tutorial);
    // The pause follows the dialog whose turn it is: the toast lets the battle run although the
    // card behind it will pause it again.
    EXPECT_FALSE(Game().IsPaused());
    EXPECT_TRUE(toast->mouseChildren);
    EXPECT_FALSE(card->mouseChildren);

    Close(*toast);
    EXPECT_TRUE(Game().IsPaused());
    Close(*card);
    EXPECT_FALSE(Game().IsPaused());
}

TEST_F(DialogMgrTest, ThePauseOfAMenuAndThatOfADialogOutlastEachOther) {
    Game().SetPause(true);
    // The temporary pointer lives to the end of the statement, so the clip outlasts its own
    // removal.
    Close(*Queue());
    EXPECT_TRUE(Game().IsPaused());

    const auto card = Queue();
    // The pause set at the top is still on. Handed over, it now ends with the card, with no
    // SetPause(false).
    Game().GetDialogMgr()->HandOverPause();
    EXPECT_TRUE(Game().IsPaused());
    Close(*card);
    EXPECT_FALSE(Game().IsPaused());
}

// The loadout, say: it pauses the battle itself, and hands the pause over when it closes.
TEST_F(DialogMgrTest, ADialogOutsideTheQueueHoldsItUntilItHasGone) {
    const auto loadout = IGame::GetLayer(LAYER_GUI).AddNew<Clip>();
    Game().SetPause(true);
    Game().GetDialogMgr()->HoldFor(loadout);
    const auto tutorial = Queue();
    const auto toast = Queue(true);
    Step(3);
    EXPECT_FALSE(tutorial->mouseChildren);
    EXPECT_EQ(Game().GetDialogMgr()->GetActiveDialog(), nullptr);

    loadout->RemoveFromParent();
    Game().GetDialogMgr()->HandOverPause();
    Step();
    EXPECT_TRUE(tutorial->mouseChildren);
    EXPECT_TRUE(Game().IsPaused());
    Close(*tutorial);
    EXPECT_TRUE(toast->mouseChildren);
    EXPECT_FALSE(Game().IsPaused());
}

// The card of a giant opens as the player presses a menu's button, or while an aim is taken: it waits for
// the command to end, with the battle running, and takes none of its clicks.
TEST_F(DialogMgrTest, ADialogOfTheBattleWaitsForThePlayersCommandToEnd) {
    StartOnMeadow();
    const auto openCard = [] {
        // The profile remembers opened tutorials, and this card is opened twice.
        Profile().TutorialsOpened.erase("sprVulnerabilityTut");
        EXPECT_TRUE(gUtil::OpenTutorial("sprVulnerabilityTut", *IGame::GetInstance()));
    };
    const DialogMgr& dialogs = *Game().GetDialogMgr();
    Click(BringIntoView(SpotAt("node7").GetPosition()));
    Step(10);
    const gContextMenu* menu = Game().GetContextMenu();
    ASSERT_NE(menu, nullptr);
    const int gold = Game().GetCurMoney();
    Stage::Get().MouseMove(menu->GetButtonByName(TOWER_ARCHER)->StageBounds().Centre());
    Step();
    Stage::Get().MouseDown();
    // Opened between press and release, so the button must still get its click: the gold spent
    // below shows that it did.
    openCard();
    Step();
    EXPECT_EQ(dialogs.GetActiveDialog(), nullptr);
    EXPECT_FALSE(Game().IsPaused());
    Stage::Get().MouseUp();
    Step(8);  // as the menu closes
    EXPECT_LT(Game().GetCurMoney(), gold);
    EXPECT_EQ(Game().GetContextMenu(), nullptr);
    ASSERT_NE(dialogs.GetActiveDialog(), nullptr);
    EXPECT_TRUE(Game().IsPaused());
    Close(*dialogs.GetActiveDialog());

    m_driver.PressKey("4");
    openCard();
    Step(10);
    EXPECT_EQ(dialogs.GetActiveDialog(), nullptr);
    EXPECT_FALSE(Game().IsPaused());
    m_driver.PressKey("escape");
    Step();
    EXPECT_NE(dialogs.GetActiveDialog(), nullptr);
    EXPECT_TRUE(Game().IsPaused());
}

TEST_F(DialogMgrTest, ATutorialPausesTheBattleAndGoesWithIt) {
    StartBattle(1);
    Profile().TutorialsOpened.clear();
    EXPECT_TRUE(gUtil::OpenTutorial("sprHeroTut"));
    EXPECT_TRUE(Game().IsPaused());

    // No step follows, so DestroyGame itself has to lift the pause and clear the layer.
    Game().DestroyGame();
    EXPECT_FALSE(Game().IsPaused());
    EXPECT_EQ(IGame::GetLayer(LAYER_GUI).NumChildren(), 0);
}

}  // namespace
