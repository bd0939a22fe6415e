/*
 * Builds the platform before launching the game, and tells the game to shut down before either
 * member is released.
 */
#include "core/Application.h"

#include "core/IGame.h"

Application::Application(SaveFolder storeFolder, Start start)
    : m_platform(std::move(storeFolder)), m_root(IGame::Launch()) {
    if (start == Start::WithIntro) m_root->ShowStartUp();
}

Application::~Application() {
    m_root->Shutdown();
}

bool Application::HasEnded() const {
    return m_root->IsFinished();
}
