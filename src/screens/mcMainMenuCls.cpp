/*
 * Lets the timeline decide when the menu comes alive. Initialize wires the buttons, puts the
 * sounds on their frames and calls SetReady(false); the label "end" then calls SetReady(true),
 * which starts the music.
 */
#include "screens/mcMainMenuCls.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "platform/BuildSettings.h"
#include "screens/InterfaceSounds.h"

namespace {

constexpr int WHOOSH_FRAME = 23;
constexpr int SLAM_FRAME = 38;

}  // namespace

void mcMainMenuCls::Initialize() {
    OnClick("mainStartBtn", "start", [this] { TurnPageTo(StartCampaign); });
    OnClick("creditsBtn", [this] { TurnPageTo(IGame::OpenCreditsPage); });
    OnClick("varoBtn", IGame::GotoVaroGames);
    OnClick("mainMoreGamesBtn", IGame::GotoMoreGames);
    OnClick("mainSponsorBtn", IGame::GotoSponsor);
    SetText("txtVersion", BuildSettings::Get().VERSION);

    AddFrameScript(WHOOSH_FRAME, [] { PlayInterfaceSound("mainmenu_whoosh_heavy"); });
    AddFrameScript(SLAM_FRAME, [] { PlayInterfaceSound("slam"); });
    AddFrameScript("end", [this] { SetReady(true); });
    // The mouse is shut off until the label "end" is reached.
    SetReady(false);
}

void mcMainMenuCls::SetReady(bool bReady) {
    // "mainSponsorBtn" is left out of this list, which is why it works during the intro.
    for (const char* button : {"mainStartBtn", "varoBtn", "creditsBtn", "mainMoreGamesBtn"}) {
        Part(button).mouseEnabled = bReady;
    }
    bReady ? IGame::Game()->PlayMainTheme() : IGame::Game()->StopMainTheme();
}

void mcMainMenuCls::StartCampaign() {
    IGame::GetInstance()->OpenSaveSlotSelect();
}
