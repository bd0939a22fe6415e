/*
 * Checks the clips of four kinds of tower, four stories each, for the path nodes and the shape
 * that belong to each story. Y grows downwards and every clip has its origin at the base, so
 * heights from different stories can be compared directly.
 */
#include "PlatformTest.h"
#include "engine/ShapeSprite.h"
#include "engine/vrMovie.h"
#include "platform/display/Library.h"

namespace {

using TowerClipTest = PlatformTest;

TEST_F(TowerClipTest, EachStoryCarriesItsOwnPathAndShapeAboveTheLast) {
    for (const std::string kind : {"mcTower", "mcArcherTower", "mcMageTower", "mcSiegeTower"}) {
        double floor = 0;
        for (int story = 1; story <= 4; ++story) {
            SCOPED_TRACE(kind + std::to_string(story));
            const auto clip = Library::Create<vrMovie>(kind + std::to_string(story));
            const double foot = clip->Child<sprClimbPathNode>("node1").y;
            const double top = clip->Child<sprPathNode>("node2").y;
            // Strictly above the top node of the story below. If that one was at -32, this foot
            // must be less than -32, and -32 itself fails.
            EXPECT_LT(foot, floor) << "two joined nodes must not coincide";
            EXPECT_NEAR(foot - top, 30, 3);
            EXPECT_NEAR(clip->LocalBounds().Bottom(), 0, 5) << "the origin is at the base";

            std::vector<double> shapes;
            for (const Sprite* part : clip->InnerSprites()) {
                if (dynamic_cast<const ShapeSprite*>(part)) shapes.push_back(part->y);
            }
            // Must stop the test here, since shapes[0] is read next.
            ASSERT_EQ(shapes.size(), 1u);
            EXPECT_TRUE(top < shapes[0] && shapes[0] < foot);
            if (story > 1) {
                EXPECT_EQ(clip->Child("build_line").y, floor);
            }
            floor = top;
        }
    }
}

}  // namespace
