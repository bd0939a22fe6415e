/*
 * Picks the map's greeting by reading the profile, and separately fills a profile up to the last
 * stage.
 */
#include "screens/WorldMapRules.h"

#include "core/Constants.h"
#include "core/gGameData.h"
#include "screens/mcLikeAndFollowCls.h"

namespace {

constexpr int WINS_FOR_CLICK_TO_START = 0;
constexpr int WINS_FOR_UPGRADE_TUTORIAL = 1;
constexpr int WINS_FOR_BONUS_OFFER = 3;

static_assert(WINS_FOR_CLICK_TO_START != WINS_FOR_UPGRADE_TUTORIAL &&
                  WINS_FOR_UPGRADE_TUTORIAL != WINS_FOR_BONUS_OFFER &&
                  WINS_FOR_BONUS_OFFER != WINS_FOR_CLICK_TO_START,
              "each greeting has a number of wins of its own");

}  // namespace

Greeting GreetingFor(const gGameData& profile) {
    const int wins = profile.NextLevel;
    if (wins == WINS_FOR_CLICK_TO_START) return Greeting::ClickToStart;
    // One win without honour falls through to None, as there is nothing to spend.
    if (wins == WINS_FOR_UPGRADE_TUTORIAL && profile.HonorPts > 0) return Greeting::UpgradeTutorial;
    if (wins == WINS_FOR_BONUS_OFFER && mcLikeAndFollowCls::CountTaken(profile) == 0)
        return Greeting::BonusOffer;
    return Greeting::None;
}

void UnlockEveryStage(gGameData& profile) {
    profile.NextLevel = NUM_LEVELS;
    // Only added entries get full stars: with three stages recorded, filling starts at the fourth.
    profile.LevelStars.resize(NUM_LEVELS, MAX_STARS);
    // Stages count from 0, so this is the last one.
    profile.CurStage = NUM_LEVELS - 1;
}
