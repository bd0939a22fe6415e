/*
 * Checks how a clip written as markup poses its parts, plays, runs its frame scripts and reports
 * mistakes. Most tests define a small clip from inline text, then either jump it to a frame by
 * hand or put it on the stage and let RunFrames advance it, and read back its frame, label and
 * part positions.
 */
#include "PlatformTest.h"
#include "TestClips.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"

namespace {

using ClipTest = PlatformTest;

// The sections cover frames 1 to 4 and 8 to 9. Offsets inside a section count from 0, so the key
// at 2 falls on frame 3 and the second "wave" label on frame 9.
constexpr const char* WAVING = R"(
    <clip name="waving">
      <part name="arm" x="10" size="4 2"/>
      <part name="hand" x="20" parent="arm"/>
      <section label="wave" frames="4" end="loop"><track part="arm" rot="0:0 2:90:linear"/></section>
      <section label="rest" start="8" frames="2" end="stop"><label name="wave" at="1"/></section>
    </clip>)";

TEST_F(ClipTest, JointsCarryTheirPartsAndTracksWriteOnlyWhatTheyAnimate) {
    Clip clip(DefineClip(WAVING));
    // No track animates x, so the jump below must turn the arm and still leave this value alone.
    clip.Child("arm").x = -7;
    clip.GotoAndStop(3);
    EXPECT_EQ(clip.Child("arm").Rotation(), 90);
    EXPECT_EQ(clip.Child("arm").x, -7);
    // The hand rests 10 to the right of the arm's joint at (10, 0), and a quarter turn carries
    // that offset to (0, 10). The -7 written to the arm does not shift the joint, or the hand
    // would have followed.
    EXPECT_EQ(clip.Child("hand").Position(), (Vec2{10, 10}));

    clip.RemoveChild(clip.Child("hand"));
    // This section has no track for the arm, so its angle falls back to 0, while the removed hand
    // is not made again.
    clip.GotoAndStop("rest");
    EXPECT_EQ(clip.Child("arm").Rotation(), 0);
    EXPECT_EQ(clip.FindChild("hand"), nullptr);
}

TEST_F(ClipTest, PlaysOnlyOnTheStageAndObeysLoopsAndStops) {
    const auto clip = std::make_shared<Clip>(DefineClip(WAVING));
    // Frames that pass before the clip is on the stage do not advance it: the first one after
    // AddChild still shows 1.
    RunFrames(3);
    Stage::Get().AddChild(clip);
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) RunFrames(1), shown.push_back(clip->CurrentFrame());
    EXPECT_EQ(shown, (std::vector{1, 2, 3, 4, 1, 2}));

    clip->GotoAndPlay("rest");
    RunFrames(5);
    EXPECT_EQ(clip->CurrentFrame(), 9);
    EXPECT_EQ(clip->CurrentLabel(), "wave");
    // Frames 1 and 9 both carry this label; a lookup by name gives the first.
    EXPECT_EQ(clip->FrameOf("wave"), 1);
}

TEST_F(ClipTest, ScriptsRunOnEntryOnlyAndMayJumpAgain) {
    Clip clip(DefineClip(WAVING));
    std::string log;
    clip.AddFrameScript(1, [&] { log += '1'; });
    clip.AddFrameScript(2, [&] { log += '2', clip.GotoAndStop(4); });
    clip.AddFrameScript(4, [&] { log += '4'; });
    // The script of frame 2 jumps on to 4 from inside this call, so both are logged here. The next
    // call finds the clip already on 4 and logs nothing.
    clip.GotoAndStop(2);
    clip.GotoAndStop(4);
    EXPECT_EQ(log, "124");
}

TEST_F(ClipTest, AReachPutsTheFootOnItsTarget) {
    Clip clip(DefineClip(R"(
        <clip name="leg">
          <part name="thigh"/><part name="shin" y="10" parent="thigh"/><part name="foot" y="20" parent="shin"/>
          <bone name="step" x="3" y="15"/><ik upper="thigh" lower="shin" end="foot" target="step"/>
        </clip>)"));
    // Thigh and shin are each 10 long and the target is about 15.3 from the hip, so the knee has
    // to bend.
    EXPECT_NEAR(clip.Child("foot").Position().Distance({3, 15}), 0, 1e-6);
    EXPECT_NEAR(clip.Child("foot").Rotation(), 0, 1e-6);
    EXPECT_LT(clip.Child("shin").x, 0) << "the knee points forwards, which is left";
}

TEST_F(ClipTest, ALikenessHoldsItsPoseOrPlaysWithoutAnActorToStepIt) {
    const auto picture = std::make_shared<Clip>(DefineClip(R"(
        <clip>
          <part name="still" clip="mcSword1" pose="attack 3"/>
          <part name="moving" clip="mcSword1" play="climb"/>
        </clip>)"));
    Stage::Get().AddChild(picture);
    RunFrames(5);
    const Clip& still = picture->Child<Clip>("still");
    const Clip& moving = picture->Child<Clip>("moving");
    EXPECT_EQ(still.CurrentFrame(), still.FrameOf("attack") + 3);
    EXPECT_GT(moving.CurrentFrame(), moving.FrameOf("climb"));
    EXPECT_EQ(moving.CurrentLabel(), "climb");
}

TEST_F(ClipTest, FaultsNameWhatIsWrong) {
    // Each error must quote the faulty word. "1O" ends in a letter, not a zero, and the last case
    // breaks on its second line.
    const std::pair<std::string, const char*> cases[] = {
        {ErrorOf([] { Library::Create("mcNobody"); }), "mcNobody"},
        {ErrorOf([] { Clip(DefineClip(WAVING)).GotoAndPlay("dance"); }), "dance"},
        {ErrorOf([] { Clip(DefineClip(WAVING)).Child("tail"); }), "tail"},
        {ErrorOf([] { DefineClip(R"(<clip><part shape="no_such_shape"/></clip>)"); }), "no_such_shape"},
        {ErrorOf([] { DefineClip(R"(<clip><part x="1O"/></clip>)"); }), "1O"},
        {ErrorOf([] { DefineClip(R"(<clip><part rotate="1"/></clip>)"); }), "rotate"},
        {ErrorOf([] { DefineClip(R"(<clip><part clip="mcSword1" pose="nap"/></clip>)"); }), "nap"},
        {ErrorOf([] { DefineClip(R"(<clip><section end="nowhere"/></clip>)"); }), "nowhere"},
        {ErrorOf([] { DefineClip(R"(<clip><bone name="ouro" parent="ouro"/></clip>)"); }), "ouro"},
        {ErrorOf([] { DefineClip("<clip>\n<part></clip>"); }), "test:2"},
    };
    for (const auto& [error, culprit] : cases)
        EXPECT_NE(error.find(culprit), error.npos) << culprit << ": " << error;
}

TEST_F(ClipTest, EveryEmbeddedClipIsWellFormed) {
    for (const std::string& name : Library::ClipNames())
        EXPECT_EQ(ErrorOf([&] { Library::GetClip(name); }), "");
}

}  // namespace
