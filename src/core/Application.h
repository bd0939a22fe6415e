#pragma once

#include <filesystem>
#include <memory>

#include "platform/Platform.h"

class IGame;

// One run of the game on its own platform services. The player's program, the development tool and the tests
// each make one, feed input to the stage and call Frame(). When it is gone another can be made.
class Application {
public:
    enum class Start { WithIntro, Blank };

    // A blank start shows nothing until the caller opens a screen or calls IGame::SkipToBattle.
    explicit Application(SaveFolder storeFolder, Start start = Start::WithIntro);
    // On a folder that no other game is kept out of.
    explicit Application(const std::filesystem::path& storeFolder, Start start = Start::WithIntro)
        : Application(SaveFolder(storeFolder, SaveFolder::Locking::None), start) {}
    ~Application();

    void Frame() { m_platform.Frame(); }
    // Once the game cannot go on and the player has been told: the host should close.
    bool HasEnded() const;

private:
    Platform m_platform;
    std::shared_ptr<IGame> m_root;
};
