/*
 * Starts the screen's music on construction and ends it on both ways out: Destroy stops it at
 * once, Leave fades it until the page turns.
 */
#include "screens/ResultScreen.h"

#include "core/IGame.h"
#include "engine/SoundMgr.h"

ResultScreen::ResultScreen(std::string_view symbol, std::string_view music)
    : mcGUI(symbol), m_music(SoundMgr::GetInstance().PlayOnce3(music, SoundMgr::GROUP_MUSIC, true)) {
    OnClick("moreGamesBtn", "more games", IGame::GotoMoreGames);
}

void ResultScreen::Destroy() {
    m_music->Stop();
    mcGUI::Destroy();
}

void ResultScreen::Leave(std::function<void()> openNext) {
    SoundMgr::GetInstance().FadeOut(m_music);
    TurnPageTo([this, openNext = std::move(openNext)] {
        // Fades run in battle time, which ends here.
        m_music->Stop();
        // The closure owns openNext, so it does not depend on the caller's copy.
        openNext();
    });
}
