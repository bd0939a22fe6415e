/*
 * Runs the page turn between two screens. StartTransition makes the page and starts it closing,
 * its ClosedCb swaps the screens and calls OpenTransition, and its OpenedCb ends the old screen.
 * m_transition is both the page and the sign that a turn is under way, until DropPage clears it.
 */
#include "screens/mcGUI.h"

#include <utility>

#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/display/Library.h"
#include "screens/InterfaceSounds.h"
#include "screens/PageTurn.h"

namespace {

constexpr double TURN_SECONDS = 1;

}  // namespace

mcGUI::~mcGUI() {
    if (m_transition) m_transition->Destroy();
}

void mcGUI::Destroy() {
    DropPage();
    Panel::Destroy();
}

void mcGUI::TurnPageTo(std::function<void()> openNext) {
    // A second click during a turn is ignored, so `openNext` runs once.
    if (IsTurningPage()) return;
    StartTransition(
        [this, openNext = std::move(openNext)] {
            visible = false;
            openNext();
            OpenTransition();
        },
        [this] { Destroy(); });
}

void mcGUI::RetryGame() {
    gGame& game = *IGame::Game();
    game.SetPause(false);
    game.DestroyGame();
    // The level is read after DestroyGame, so the profile has to outlast the battle.
    game.InitGame(game.GetGameData()->CurLevel);
}

void mcGUI::QuitGame() {
    IGame::Game()->DestroyGame();
    IGame::Game()->SetPause(false);
    IGame::GetInstance()->OpenWorldMap();
}

void mcGUI::StartTransition(std::function<void()> closedCb, std::function<void()> openedCb) {
    DropPage();
    m_transition = IGame::GetInstance()->AddNew<PageTurn>();
    // Both callbacks are in place before the page begins to move.
    m_transition->ClosedCb = std::move(closedCb);
    m_transition->OpenedCb = std::move(openedCb);
    m_transition->Initialize(Library::GetPicture("page_texture"), SCREEN_WIDTH, SCREEN_HEIGHT, TURN_SECONDS);
    m_transition->StartClosing();
    mouseChildren = false;
    PlayInterfaceSound("paper_flip");
}

void mcGUI::OpenTransition() {
    // The next screen may have opened a dialog, which belongs under the page too.
    IGame::GetInstance()->AddChild(m_transition);
    m_transition->StartOpening();
    PlayInterfaceSound("paper_flip2");
}

void mcGUI::DropPage() {
    if (!m_transition) return;
    m_transition->Destroy();
    // The field is cleared first, while the temporary pointer keeps the page alive until it has
    // left its parent.
    std::exchange(m_transition, nullptr)->RemoveFromParent();
}
