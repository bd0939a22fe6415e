/*
 * Drives the sound manager on a clock and an audio output that the tests advance by hand, at 30
 * frames a second. Wait lets time pass alone, while Step also calls CheckSounds after each frame,
 * which is what moves fades on and frees finished sounds. Results are mostly read from the audio
 * channels through Heard and VolumeOf, so they show what would really sound.
 */
#include "engine/SoundMgr.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/audio/Audio.h"

namespace {

class SoundMgrTest : public testing::Test {
protected:
    SoundMgrTest() { m_sounds.AddSoundGrp("fire", 1, SoundMgr::GROUP_SFX, false); }

    // Time passes, as on a menu, without the manager's housekeeping.
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_clock.Advance();
            m_audio.Advance();
        }
    }

    void Step(int steps) {
        for (int i = 0; i < steps; ++i) {
            Wait(1);
            m_sounds.CheckSounds();
        }
    }

    // Gives the first unfinished channel of that name, or null. The pause tests rely on a held
    // sound not being found here.
    const SoundChannel* Heard(std::string_view name) const {
        for (const auto& channel : m_audio.Channels()) {
            if (channel->Source().Name() == name && !channel->IsComplete()) return channel.get();
        }
        return nullptr;
    }

    // No real volume is -1, so a silent sound and a missing one stay distinct.
    double VolumeOf(std::string_view name) const { return Heard(name) ? Heard(name)->Volume() : -1; }

    Clock m_clock;
    Audio m_audio;
    SoundMgr m_sounds;
};

TEST_F(SoundMgrTest, UnknownSoundIsAnErrorThatNamesIt) {
    // PlaySound merely refuses a name without a group, whereas PlayOnce throws.
    EXPECT_FALSE(m_sounds.PlaySound("kazoo"));
    try {
        m_sounds.PlayOnce("kazoo");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unknown sound \"kazoo\"");
    }
}

TEST_F(SoundMgrTest, GroupKeepsItsGapAndHoldsFinishedSoundsUntilTheSweep) {
    m_sounds.AddSoundGrp2("axe", 2, SoundMgr::GROUP_SFX, true, 500);
    // Adding a known name again changes nothing: the limit of 2 and the gap of 500 ms stay. Twelve
    // frames are 400 ms and too soon, sixteen are about 533 ms and enough.
    m_sounds.AddSoundGrp("axe", 9, SoundMgr::GROUP_SFX, true);
    Wait(30);
    EXPECT_TRUE(m_sounds.PlaySound("axe"));
    Wait(12);
    EXPECT_FALSE(m_sounds.PlaySound("axe"));
    Wait(4);
    const auto second = m_sounds.PlaySound("axe");
    ASSERT_TRUE(second);

    Wait(60);
    EXPECT_TRUE(second->IsFinished());
    // Both places stay taken although the sounds have ended, since only the tenth CheckSounds
    // frees them. The frames passed in Wait do not count towards it.
    Step(9);
    EXPECT_FALSE(m_sounds.PlaySound("axe"));
    Step(1);
    EXPECT_TRUE(m_sounds.PlaySound("axe"));
}

TEST_F(SoundMgrTest, OnlyLimitedGroupsYieldToTheOverallCap) {
    m_sounds.AddSoundGrp("axe", 20, SoundMgr::GROUP_SFX, true);
    m_sounds.AddSoundGrp("explosion2", 20, SoundMgr::GROUP_SFX, false);
    // Nine explosions and one axe make ten, the overall cap. A second axe is refused although its
    // own group has room, while the explosions, added with false, play on.
    for (int i = 0; i < 9; ++i) m_sounds.PlaySound("explosion2");
    EXPECT_TRUE(m_sounds.PlaySound("axe"));
    EXPECT_FALSE(m_sounds.PlaySound("axe"));
    EXPECT_TRUE(m_sounds.PlaySound("explosion2"));
}

TEST_F(SoundMgrTest, SharedLoopFadesWhenItsLastHolderLetsGo) {
    m_sounds.PlayShared2("fire", 0, true);
    m_sounds.PlayShared2("fire", 0, true);
    // One of two holders remains, so the loop keeps its full volume.
    m_sounds.StopShared("fire");
    Step(300);
    EXPECT_EQ(VolumeOf("fire"), 1);

    m_sounds.StopShared("fire");
    // A fade out takes 1/15 per step, so three steps leave 0.8. Taking the loop again stops the
    // fade there and does not raise the volume back. The next release needs twelve steps to reach
    // silence and one more to end.
    Step(3);
    m_sounds.PlayShared2("fire", 0, true);
    Step(30);
    EXPECT_NEAR(VolumeOf("fire"), 0.8, 1e-9);

    m_sounds.StopShared("fire");
    Step(13);
    EXPECT_FALSE(Heard("fire"));
}

TEST_F(SoundMgrTest, SharedLoopTakenJustAfterItsFadeStartsAfresh) {
    m_sounds.PlayShared2("fire", 0, true);
    m_sounds.StopShared("fire");
    // Fifteen steps bring the volume to zero, but the channel closes only in the sixteenth.
    Step(15);
    EXPECT_TRUE(Heard("fire"));
    Step(1);
    EXPECT_FALSE(Heard("fire"));
    m_sounds.PlayShared2("fire", 0, true);
    Step(30);
    EXPECT_EQ(VolumeOf("fire"), 1);
}

TEST_F(SoundMgrTest, SharedLoopStillEndsAfterABattleWasLeftWhileItPlayed) {
    // StopAll must forget the holders, or one release could not end the new loop. A holder that
    // lets go only afterwards must not upset the count either.
    for (bool holderLetsGoLate : {false, true}) {
        m_sounds.PlayShared2("fire", 0, true);
        m_sounds.StopAll();
        if (holderLetsGoLate) m_sounds.StopShared("fire");
        EXPECT_FALSE(Heard("fire"));

        m_sounds.PlayShared2("fire", 0, true);
        EXPECT_TRUE(Heard("fire"));
        m_sounds.StopShared("fire");
        Step(30);
        EXPECT_FALSE(Heard("fire"));
    }
}

TEST_F(SoundMgrTest, PauseHoldsOneKindAndResumesWhereItStopped) {
    const auto horn = m_sounds.PlayOnce("horn");
    m_sounds.PlayOnce3("Zidiroraz", SoundMgr::GROUP_MUSIC, true);
    m_sounds.PlayShared2("fire", 0, true);
    Step(15);
    m_sounds.SetPauseGroup(true, SoundMgr::GROUP_SFX);
    // A sound asked for during the pause is held too, and starts when its kind resumes.
    m_sounds.PlayOnce("coins");
    Step(300);
    EXPECT_FALSE(Heard("horn") || Heard("fire") || Heard("coins") || horn->IsFinished());
    EXPECT_TRUE(Heard("Zidiroraz"));

    m_sounds.SetPauseGroup(false, SoundMgr::GROUP_SFX);
    ASSERT_TRUE(Heard("horn") && Heard("coins"));
    // The 15 frames before the pause are 500 ms; the 300 frames spent paused add nothing.
    EXPECT_NEAR(Heard("horn")->Position(), 500, 1e-6);
    Step(300);
    EXPECT_TRUE(horn->IsFinished());
    EXPECT_TRUE(Heard("fire"));
}

TEST_F(SoundMgrTest, PausingEverythingSparesInterfaceSoundsThatAlreadyPlay) {
    m_sounds.PlayOnce2("slide", SoundMgr::GROUP_GUI);
    m_sounds.PlayOnce2("Zidiroraz", SoundMgr::GROUP_MUSIC);
    m_sounds.SetPauseAll(true);
    // Unlike the interface sound that was already playing, one started during the pause waits for
    // its end.
    m_sounds.PlayOnce2("upgrade", SoundMgr::GROUP_GUI);
    EXPECT_TRUE(Heard("slide"));
    EXPECT_FALSE(Heard("Zidiroraz") || Heard("upgrade"));
    m_sounds.SetPauseAll(false);
    EXPECT_TRUE(Heard("Zidiroraz") && Heard("upgrade"));
}

TEST_F(SoundMgrTest, VolumeIsTheSoundsOwnTimesItsKinds) {
    m_sounds.PlayOnce("horn")->SetVolume(0.5);
    m_sounds.PlayShared2("fire", 0, true);
    const auto theme = m_sounds.PlayOnce3("Zidiroraz", SoundMgr::GROUP_MUSIC, true);
    // The effects volume also governs interface sounds, including those started later, but not
    // music. The horn's own 0.5 times 0.5 gives 0.25.
    m_sounds.SetVolume2(0.5, SoundMgr::GROUP_SFX);
    m_sounds.PlayOnce2("slide", SoundMgr::GROUP_GUI);
    EXPECT_EQ(VolumeOf("horn"), 0.25);
    EXPECT_EQ(VolumeOf("fire"), 0.5);
    EXPECT_EQ(VolumeOf("slide"), 0.5);
    EXPECT_EQ(VolumeOf("Zidiroraz"), 1);

    theme->SetVolume(0);
    // Fading in takes 1/30 per step: 15 steps reach 0.5, and the next 30 stop at 1 instead of
    // passing it.
    m_sounds.FadeIn(theme);
    Step(15);
    EXPECT_NEAR(VolumeOf("Zidiroraz"), 0.5, 1e-9);
    Step(30);
    EXPECT_EQ(VolumeOf("Zidiroraz"), 1);
}

TEST_F(SoundMgrTest, EffectWithoutAFreeChannelIsFinishedAtOnceButMusicPlays) {
    for (int i = 0; i < Audio::MAX_EFFECT_CHANNELS; ++i)
        EXPECT_FALSE(m_sounds.PlayOnce("horn")->IsFinished());
    // With every effect channel taken, the caller still gets a sound object, already finished, so
    // nothing waits on it forever.
    EXPECT_TRUE(m_sounds.PlayOnce("horn")->IsFinished());
    EXPECT_FALSE(m_sounds.PlayOnce3("Zidiroraz", SoundMgr::GROUP_MUSIC, true)->IsFinished());
}

}  // namespace
