/*
 * Builds one tower a turn on the free spot nearest the hero's starting place, and calls the first
 * wave once it can build no more.
 */
#include "dev/players/NovicePlayer.h"

#include <algorithm>

#include "core/gGame.h"
#include "core/gGameData.h"
#include "dev/players/Controls.h"
#include "dev/players/Sight.h"
#include "towers/gTowerDesc.h"
#include "towers/gTowerSpot.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"

using Sight::Game;

void NovicePlayer::Act(Controls& controls) {
    std::vector<const gTowerSpot*> spots = Sight::TowerSpots();
    // Counted before the erase below, which removes the built spots.
    const auto built = std::ranges::count(spots, gTowerSpot::STATE_BUILT, &gTowerSpot::GetState);
    std::erase_if(spots, [](const gTowerSpot* spot) { return spot->GetState() != gTowerSpot::STATE_NORMAL; });

    const auto& offered = Game().GetLevelDesc()->TowerLevels;
    // With 3 kinds on offer and 4 towers built, 4 % 3 = 1 picks the second kind. The level must
    // offer at least one.
    const std::string& type = std::next(offered.begin(), built % std::ssize(offered))->first;
    if (!spots.empty() && Sight::Profile().GetTowerDesc(type)->Cost[0] <= Game().GetCurMoney()) {
        const Vec2 post = Game().GetMap()->GetHeroStartPos();
        const auto distance = [post](const gTowerSpot* spot) { return spot->GetPosition().Distance(post); };
        controls.Build(*std::ranges::min(spots, {}, distance), type);
    } else if (!Game().IsGameStarted()) {
        controls.CallWave();
    }
}
