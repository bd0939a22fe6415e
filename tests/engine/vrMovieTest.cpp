/*
 * Checks how a movie's frame follows the time that Update is given, how a depth sort reorders a
 * layer's children, and how marker parts of a clip become Box2D shapes. The playback tests share
 * one clip, a 20-frame loop followed by 3 frames that stop, and read the result back as a frame
 * number.
 */
#include "engine/vrMovie.h"

#include "PlatformTest.h"
#include "TestClips.h"
#include "engine/DepthSorter.h"
#include "engine/ShapeSprite.h"
#include "krenn/kPhysics.h"
#include "platform/display/Stage.h"

namespace {

constexpr double STEP = 1.0 / 30;

class vrMovieTest : public PlatformTest {
protected:
    std::shared_ptr<vrMovie> m_movie = Stage::Get().AddNew<vrMovie>(DefineClip(
        R"(<clip><section label="walk" frames="20" end="loop"/><section label="dead" frames="3" end="stop"/></clip>)"));
};

TEST_F(vrMovieTest, MovesOnlyWhenSteppedAndShowsNothingNewAtFirst) {
    RunFrames(5);
    m_movie->Update(STEP);
    EXPECT_EQ(m_movie->CurrentFrame(), 1);
    for (int i = 0; i < 19; ++i) m_movie->Update(STEP);
    EXPECT_EQ(m_movie->CurrentFrame(), 20);

    m_movie->ForcePlay();
    RunFrames(1);
    EXPECT_EQ(m_movie->CurrentFrame(), 1);
    RunFrames(3);
    EXPECT_EQ(m_movie->CurrentFrame(), 1) << "the loop's jump ends the forced playback";
}

TEST_F(vrMovieTest, AStopEndsAFastAdvanceAndTheLeftoverTimeIsKept) {
    m_movie->SetSpeed(5.5);
    m_movie->PlayFrom("dead");
    m_movie->Update(STEP);
    EXPECT_EQ(m_movie->CurrentFrame(), m_movie->TotalFrames());
    EXPECT_FALSE(m_movie->IsPlaying());

    m_movie->PlayFrom("walk");
    // Of the 5.5 frames in that step, two took "dead" from its first frame to its last. The other
    // 3.5 are still owed, so "walk" goes from frame 1 to 4 though no time is added.
    m_movie->Update(0);
    EXPECT_EQ(m_movie->CurrentFrame(), 4);
}

TEST_F(vrMovieTest, AnInfiniteSpeedDoesNotHang) {
    m_movie->SetSpeed(std::numeric_limits<double>::infinity());
    m_movie->Update(STEP);
    m_movie->SetSpeed(1);
    m_movie->PlayFrom(1);
    m_movie->Update(2.5 * STEP);
    EXPECT_EQ(m_movie->CurrentFrame(), 3);
}

TEST_F(vrMovieTest, TheDepthSortIsStableAndLeavesOthersInTheirPlaces) {
    DepthSorter sorter;
    const auto layer = Stage::Get().AddNew<Sprite>();
    for (const auto& [name, depth] : {std::pair{"a", 3.0}, {"-", 9.0}, {"b", 1.0}, {"c", 3.0}, {"d", 2.0}}) {
        const auto child = layer->AddNew<vrMovie>();
        child->name = name;
        child->Depth = depth;
        if (child->name != "-") sorter.Add(*child);
    }
    sorter.Sort();
    std::string order;
    for (const auto& child : layer->Children()) order += child->name;
    // The "-" was not added, so it keeps the second place; b (1), d (2), then a and c (both 3, in
    // their old order) fill the rest.
    EXPECT_EQ(order, "b-dac");
}

TEST_F(vrMovieTest, MarkersBecomePhysicsShapes) {
    const vrMovie limb(
        DefineClip(R"(<clip><part name="box" clip="sprBoxShape" x="4" y="-8" size="10 6" sx="2" rot="90"/>
                                           <part name="ball" clip="sprCircleShape" scale="2"/></clip>)"));
    EXPECT_EQ(limb.Child<ShapeSprite>("ball").CreateShape(0.5)->m_radius, 10);
    const auto box = limb.Child<ShapeSprite>("box").CreateShape(1);
    const b2Transform unmoved(b2Vec2_zero, b2Rot(0));
    // Stretched to 20 by 6 and turned upright about (4, -8), the box spans x 1 to 7 and y -18 to
    // 2.
    EXPECT_TRUE(box->TestPoint(unmoved, {6.9f, 1.9f}));
    EXPECT_FALSE(box->TestPoint(unmoved, {7.1f, -8}));
}

}  // namespace
