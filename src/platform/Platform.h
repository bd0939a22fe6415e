#pragma once

#include <memory>

#include "platform/SaveFolder.h"

class Audio;
class Clock;
class Links;
class Stage;
class Stores;

// Owns the services that a game runs on, and moves them on frame by frame. It needs no window and no audio
// device: a host, a tool or a test feeds input to the stage and calls Frame().
class Platform {
public:
    explicit Platform(SaveFolder storeFolder);
    // On a folder that no other game is kept out of.
    explicit Platform(const std::filesystem::path& storeFolder)
        : Platform(SaveFolder(storeFolder, SaveFolder::Locking::None)) {}
    ~Platform();

    // One thirtieth of a second: timers, sounds, then the stage's clips and frame listeners.
    void Frame();

private:
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<Stores> m_stores;
    std::unique_ptr<Links> m_links;
    std::unique_ptr<Audio> m_audio;
    std::unique_ptr<Stage> m_stage;
};
