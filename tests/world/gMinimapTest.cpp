/*
 * Plays the real game through its driver, starting in a battle already under way, to check that
 * the minimap panel slides out and back without moving the view and that the mute button's state
 * carries over into a second launch.
 */
#include "ScreenTest.h"
#include "platform/display/Clip.h"
#include "screens/InterfaceSounds.h"

namespace {

class gMinimapTest : public ScreenTest {
protected:
    void LaunchInBattle() {
        Launch();
        IGame::GetInstance()->SkipToBattle(0);
        m_driver->Play(20 * FPS);
    }

    // The pointer then leaves the edge of the screen, where it would scroll the view by resting.
    void Toggle() {
        m_driver->Click("toggle");
        m_driver->Move({SCREEN_HWIDTH, SCREEN_HHEIGHT});
        m_driver->Wait(DIALOG_STEPS);
    }

    static const DisplayObject& Panel() { return *Driver::FindVisible("sprMinimapPanel"); }
};

TEST_F(gMinimapTest, TheToggleSlidesThePanelAwayAndBackWithoutScrolling) {
    LaunchInBattle();
    const Vec2 scroll = Game().GetScroll();
    Toggle();
    EXPECT_EQ(Panel().x, SCREEN_WIDTH);
    ASSERT_LT(Driver::PointOn("toggle").x, SCREEN_WIDTH) << "the toggle must stay within reach";
    Toggle();
    EXPECT_EQ(Panel().x, SCREEN_WIDTH - MINIMAP_WIDTH);
    EXPECT_EQ(Game().GetScroll(), scroll);
}

TEST_F(gMinimapTest, MuteSilencesWhatIsLeftAndOutlastsTheRun) {
    LaunchInBattle();
    // A mixed state, with one of the two muted: the click must mute both, not flip each.
    SetMuted(false, true);
    Click("muteBtn");
    EXPECT_TRUE(AreSoundsMuted() && IsMusicMuted());

    // Nothing resets the mute state here, so the checks below see what the first run left.
    LaunchInBattle();
    EXPECT_TRUE(AreSoundsMuted() && IsMusicMuted());
    EXPECT_EQ(dynamic_cast<Clip&>(*Driver::FindVisible("muteBtn")).CurrentLabel(), "sound_off");
    Click("muteBtn");
    EXPECT_FALSE(AreSoundsMuted() || IsMusicMuted());
}

}  // namespace
