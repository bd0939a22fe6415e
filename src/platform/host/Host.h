#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class AudioDevice;
class PointerFeed;
class Window;
struct SDL_Cursor;
struct SDL_KeyboardEvent;
union SDL_Event;

// The desktop under the game: its window, its sound output and the loop that feeds the stage with input,
// thirty frames a second, sleeping in between. It must outlive the platform that it runs.
class Host {
public:
    // Throws an error fit to be shown if there is no display. Without a sound output the game is silent.
    Host(const char* title, const char* iconName);
    ~Host();

    // Calls `frame` at the game's rate until the player closes the window or `frame` returns false.
    void Run(const std::function<bool()>& frame);

private:
    void SleepAndHandleEvents(double deadline);
    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void Show();

    std::unique_ptr<Window> m_window;
    std::unique_ptr<AudioDevice> m_audio;
    std::unique_ptr<SDL_Cursor, void (*)(SDL_Cursor*)> m_hand;
    std::optional<std::uint64_t> m_shownDigest;
    std::unique_ptr<PointerFeed> m_pointer;
    std::set<int> m_keysKeptFromGame;  // pressed as a command of the window, so their release is its too
    bool m_bHandShown = false;
    bool m_bQuit = false;
};
