/*
 * Feeds counts to an AchievementMgr and checks that its callback names two achievements once each,
 * one reached by a running total and one by a single increment.
 */
#include "core/AchievementMgr.h"

#include <gtest/gtest.h>

#include "core/Constants.h"

TEST(AchievementMgrTest, UnlocksOnceByTotalOrBySingleFeat) {
    std::vector<std::string> announced;
    AchievementMgr achievements;
    achievements.AddGameCounters({{ACV_DEATHONAIR, 28}});
    // Held from the start, so its increment below announces nothing.
    achievements.AddAchievement(ACV_KABOOM);
    achievements.AchievemntObtainedCb = [&](const std::string& name) { announced.push_back(name); };

    for (const int blown : {2, 2, 1}) achievements.IncrementCounter(ACV_UPUPAWAY, blown);
    achievements.IncrementCounter(ACV_DEATHONAIR, 1);
    achievements.IncrementCounter(ACV_KABOOM, 1);
    EXPECT_TRUE(announced.empty());

    // Five spread over three calls stayed silent; three at once counts.
    achievements.IncrementCounter(ACV_UPUPAWAY, 3);
    achievements.IncrementCounter(ACV_DEATHONAIR, 1);
    achievements.IncrementCounter(ACV_DEATHONAIR, 1);
    EXPECT_EQ(announced, (std::vector<std::string>{ACV_UPUPAWAY, ACV_DEATHONAIR}));
    EXPECT_EQ(achievements.GetCount(ACV_DEATHONAIR), 31);
}
