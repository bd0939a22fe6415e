/*
 * Checks which greeting GreetingFor picks from a profile's wins, honour and bonus flag, and how
 * DriftCloud moves a cloud from one call to the next.
 */
#include "screens/WorldMapRules.h"

#include <gtest/gtest.h>

#include "core/gGameData.h"
#include "platform/display/Sprite.h"
#include "screens/DriftingCloud.h"

namespace {

TEST(WorldMapRulesTest, EachGreetingIsForItsOwnRecord) {
    struct Case {
        int Wins;
        int Honor;
        bool bBonusTaken;
        Greeting Shown;
    };
    // With one win the honour decides and the bonus flag changes nothing; two or four wins give no
    // greeting, even with 9 honour and the bonus untaken.
    const Case cases[] = {
        {0, 0, false, Greeting::ClickToStart},
        {0, 9, true, Greeting::ClickToStart},
        {1, 4, false, Greeting::UpgradeTutorial},
        {1, 4, true, Greeting::UpgradeTutorial},
        {1, 0, false, Greeting::None},  // nothing to spend yet
        {2, 9, false, Greeting::None},
        {3, 0, false, Greeting::BonusOffer},
        {3, 9, true, Greeting::None},  // one page visited is enough
        {4, 9, false, Greeting::None},
    };
    for (const Case& test : cases) {
        gGameData profile;
        profile.NextLevel = test.Wins;
        profile.HonorPts = test.Honor;
        profile.bFollowSponsorBonus = test.bBonusTaken;
        EXPECT_EQ(GreetingFor(profile), test.Shown) << test.Wins << " wins, " << test.Honor << " honour";
    }
}

// It turns back past the last stage, well short of the view's edge.
TEST(WorldMapRulesTest, TheCloudTurnsBackOnceItHasPassedTheLastStage) {
    Sprite cloud;
    // One step short of turning: the first call adds 2, the second sends it to minus its own
    // width.
    cloud.x = 357;
    DriftCloud(cloud);
    EXPECT_EQ(cloud.x, 359);
    DriftCloud(cloud);
    EXPECT_EQ(cloud.x, -cloud.Width());
    // Only a range is required of the new height, with 193 itself excluded.
    EXPECT_GE(cloud.y, -87);
    EXPECT_LT(cloud.y, 193);
}

}  // namespace
