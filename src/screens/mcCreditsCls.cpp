/*
 * Turns the page to the main menu on exit, while the two link buttons leave the screen as it is.
 */
#include "screens/mcCreditsCls.h"

#include "core/IGame.h"

mcCreditsCls::mcCreditsCls() : mcGUI("mcCredits") {
    OnClick("exitBtn", [this] { TurnPageTo(ExitCredits); });
    OnClick("varoGamesBtn", IGame::GotoVaroGames);
    OnClick("sponsorBtn", IGame::GotoSponsor);
}

void mcCreditsCls::ExitCredits() {
    IGame::GetInstance()->OpenMainMenu();
}
