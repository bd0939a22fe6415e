/*
 * Pauses the battle when made and leaves it in one of two ways. Resume lets the timeline play out
 * to its last frame, where Close reports and hands the pause over. Retry and quit ask first, then
 * go through TurnPageTo, and so do not reach ClosedCb. m_bChoosing is true between the intro and
 * the resume, and guards the buttons and the space key.
 */
#include "screens/mcPauseMenuCls.h"

#include "core/DialogMgr.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "platform/BuildSettings.h"
#include "platform/services/AdPanel.h"
#include "screens/InterfaceSounds.h"
#include "screens/TextButton.h"
#include "screens/mcPopupDialogCls.h"

namespace {

constexpr Vec2 AD_POSITION{2, SCREEN_HHEIGHT / 2 + 20};

}  // namespace

mcPauseMenuCls::mcPauseMenuCls() : mcGUI("mcPauseMenu") {
    IGame::Game()->SetPause(true);

    OnClick("continueBtn", "resume", [this] { Resume(); });
    OnClick("retryBtn", "retry",
            [this] { Confirm("Restart game and discard current progress?", RetryGame); });
    OnClick("quitBtn", "quit", [this] { Confirm("Quit game?", QuitGame); });
    OnClick("moreGamesBtn", "more games", IGame::GotoMoreGames);
    OnClick("muteSoundBtn", [this] {
        // SetMuted takes both settings at once, so the one that stays is passed back as it is.
        SetMuted(!AreSoundsMuted(), IsMusicMuted());
        UpdateToggles();
    });
    OnClick("muteMusicBtn", [this] {
        SetMuted(AreSoundsMuted(), !IsMusicMuted());
        UpdateToggles();
    });
    UpdateToggles();

    SetChoosing(false);
    AddFrameScript("intro_end", [this] { SetChoosing(true); });
    AddFrameScript(TotalFrames(), [this] { Close(); });
    OnKeyRelease([this](const Event& event) {
        // The pointer outlives the popup's time on screen; having a parent is what shows that the
        // question is still open.
        const bool bConfirming = m_confirmation && m_confirmation->Parent();
        if (event.key == Key::Space && m_bChoosing && !bConfirming && !IsTurningPage()) Resume();
    });

    if (BuildSettings::Get().PORTAL == PORTAL_ADNETWORK) {
        m_ad = IGame::GetInstance()->AddNew<AdPanel>(AdPanel::Place::PauseMenu,
                                                     BuildSettings::Get().AdNetworkGameId);
        m_ad->SetPosition(AD_POSITION);
    }
}

void mcPauseMenuCls::Destroy() {
    // The advertisement was added to the game's root and not to this menu, so it has to be removed
    // separately.
    if (m_ad) m_ad->RemoveFromParent();
    // Destroy also ends a retry or a quit, where the callback has no place.
    ClosedCb = nullptr;
    mcGUI::Destroy();
}

void mcPauseMenuCls::SetChoosing(bool bChoosing) {
    m_bChoosing = bChoosing;
    for (const char* button : {"continueBtn", "retryBtn", "quitBtn"}) Part(button).mouseEnabled = bChoosing;
}

void mcPauseMenuCls::Confirm(const std::string& question, std::function<void()> leave) {
    // An "ok" starts the page turn, and `leave` runs once the page covers the view.
    m_confirmation =
        mcPopupDialogCls::Ask(question, *this, [this, leave = std::move(leave)] { TurnPageTo(leave); });
}

void mcPauseMenuCls::Resume() {
    SetChoosing(false);
    mouseChildren = false;
    // Close follows from the frame script on the last frame, so the menu's exit is seen first.
    play();
}

void mcPauseMenuCls::Close() {
    // This has to come before Destroy, which clears the callback.
    if (ClosedCb) ClosedCb();
    Destroy();
    IGame::Game()->GetDialogMgr()->HandOverPause();
}

void mcPauseMenuCls::UpdateToggles() {
    Part<Clip>("muteSoundBtn").GotoAndStop(AreSoundsMuted() ? "off" : "on");
    Part<Clip>("muteMusicBtn").GotoAndStop(IsMusicMuted() ? "off" : "on");
}
