#include "screens/mcCreditsCls.h"

#include "core/IGame.h"

mcCreditsCls::mcCreditsCls() : mcGUI("mcCredits") {
    OnClick("exitBtn", [this] { TurnPageTo([] { IGame::GetInstance()->OpenMainMenu(); }); });
    OnClick("varoGamesBtn", IGame::GotoVaroGames);
    OnClick("sponsorBtn", IGame::GotoSponsor);
}
