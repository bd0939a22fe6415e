/*
 * Picks the panel's symbol from the place it is meant for, writes the game's identifier into it,
 * and lets a click on its button take it off the display.
 */
#include "platform/services/AdPanel.h"

#include "platform/display/TextField.h"

namespace {

const char* SymbolOf(AdPanel::Place place) {
    switch (place) {
    case AdPanel::Place::BetweenLevels: return "adBetweenLevels";
    case AdPanel::Place::PauseMenu: return "adPauseMenu";
    case AdPanel::Place::Showcase: break;
    }
    return "adShowcase";
}

}  // namespace

AdPanel::AdPanel(Place place, const std::string& gameId) : Clip(SymbolOf(place)) {
    Child<TextField>("txtGameId").SetText(gameId);
    Child("closeAdBtn").AddListener(EventType::Click, *this, [this](Event&) { RemoveFromParent(); });
}
