/*
 * Counts the views of the world map and adds an ad panel to the game when enough have passed.
 */
#include "screens/BetweenLevelsAd.h"

#include "core/IGame.h"
#include "platform/BuildSettings.h"
#include "platform/services/AdPanel.h"

namespace {

constexpr int VIEWS_PER_AD = 4;

int viewCounter = 0;  // views since the last ad

}  // namespace

void CountWorldMapView() {
    const BuildSettings& settings = BuildSettings::Get();
    // The counter moves only on the network's builds.
    if (settings.PORTAL != PORTAL_ADNETWORK || ++viewCounter < VIEWS_PER_AD) return;
    viewCounter = 0;
    IGame::GetInstance()->AddNew<AdPanel>(AdPanel::Place::BetweenLevels, settings.AdNetworkGameId);
}
