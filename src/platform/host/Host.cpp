/*
 * Runs the game against the clock: each round plays the frames that are due, shows the stage if it
 * would look different, sleeps until the next frame and then hands the waiting events to the
 * stage. The digest of the last picture shown decides whether to draw; clearing it forces a
 * drawing. Everything here happens on the thread that calls Run.
 */
#include "platform/host/Host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/Clock.h"
#include "platform/Links.h"
#include "platform/Numbers.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameDigest.h"
#include "platform/host/MixerDevice.h"
#include "platform/host/PointerFeed.h"
#include "platform/host/Window.h"

namespace {

// After a longer stall (a level loading, the machine asleep) the game goes on from now rather than racing.
constexpr int MAX_FRAMES_TO_CATCH_UP = 3;

double Seconds() {
    // A steady clock, so setting the system's time neither stalls the game nor makes it race.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Key KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    // A key without a name of its own still reaches the game, through the character sent along
    // with it.
    default: return Key::Other;
    }
}

// As on other desktop programs. They belong to the window, so the game never sees them.
bool IsFullScreenKey(const SDL_Keysym& key) {
    // Enter counts only together with Alt; alone it is left to the game.
    const bool bEnter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (bEnter && (key.mod & KMOD_ALT) != 0);
}

char CharacterOf(const SDL_Keysym& key) {
    // The digits go by their place, since some layouts have them only with Shift.
    constexpr std::string_view DIGITS = "1234567890";
    for (const SDL_Scancode one : {SDL_SCANCODE_1, SDL_SCANCODE_KP_1}) {
        // The ten scancodes run from 1 to 9 and then 0, in the top row as on the keypad, so the
        // key nine places after the 1 gives DIGITS[9], which is '0'.
        if (key.scancode >= one && key.scancode < one + 10)
            return DIGITS[static_cast<std::size_t>(key.scancode - one)];
    }
    // SDL's key symbols for printable keys are their ASCII codes, so 'a' gives 'A'; arrows,
    // function keys and letters beyond ASCII give '\0'.
    return key.sym >= ' ' && key.sym <= '~' ? static_cast<char>(SDL_toupper(key.sym)) : '\0';
}

}  // namespace

Host::Host(const char* title, const char* iconName)
    : m_window(Window::Open(title, {Stage::WIDTH, Stage::HEIGHT})),
      m_audio(MixerDevice::Open()),
      m_hand(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND), SDL_FreeCursor) {
    m_window->SetIcon(iconName);
    m_pointer = std::make_unique<PointerFeed>(*m_window);
    // Keys are commands here; an input method must not swallow them.
    SDL_StopTextInput();
}

Host::~Host() {
    // All of these need SDL, so they must go before SDL_Quit rather than with the members after
    // this body. The pointer feed was given the window and goes before it.
    m_pointer.reset();
    m_hand.reset();
    m_audio.reset();
    m_window.reset();
    SDL_Quit();
}

void Host::Run(const std::function<bool()>& frame) {
    Audio::Get().SetDevice(m_audio.get());
    Links::Get().Opener = [](const std::string& address) { SDL_OpenURL(address.c_str()); };

    for (double nextFrame = Seconds(); !m_bQuit; SleepAndHandleEvents(nextFrame)) {
        // nextFrame is when the next frame is due. At thirty frames a second, being more than a
        // tenth of a second late drops the backlog.
        if (Seconds() - nextFrame > MAX_FRAMES_TO_CATCH_UP * Clock::SECONDS_PER_FRAME) nextFrame = Seconds();
        const double now = Seconds();
        // At least one frame is played, and more if the game is behind: 2.5 frames late, it plays
        // three and is then half a frame ahead. The time is taken once, before the loop, so slow
        // frames cannot keep it going for ever. Only the last of them is shown.
        do {
            if (!frame()) return;
            nextFrame += Clock::SECONDS_PER_FRAME;
        } while (nextFrame < now);
        Show();
    }
}

void Host::Show() {
    if (m_window->IsMinimised()) return;
    Stage::Get().SetPixelScale(m_window->Scale());
    // The cursor is set only when it changes, and stays as it is if the system has no hand.
    if (const bool bHand = Stage::Get().WantsHandCursor(); bHand != m_bHandShown && m_hand) {
        SDL_SetCursor(bHand ? m_hand.get() : SDL_GetDefaultCursor());
        m_bHandShown = bHand;
    }
    // An empty m_shownDigest differs from every digest, so the first picture, or one after a
    // reset, is drawn in any case.
    if (const std::uint64_t digest = FrameDigest(Stage::Get()); digest != m_shownDigest) {
        m_window->Show(Stage::Get());
        m_shownDigest = digest;
    }
}

// Input only matters to the next frame, so the wait is one plain sleep.
void Host::SleepAndHandleEvents(double deadline) {
    // Rounded up so as not to wake early: 12.1 ms become 13. A deadline already past must become
    // 0, since a negative number would turn into a huge unsigned delay.
    SDL_Delay(static_cast<Uint32>(std::max(ToInt(std::ceil((deadline - Seconds()) * 1000)), 0)));
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void Host::Handle(const SDL_Event& event) {
    Stage& stage = Stage::Get();
    switch (event.type) {
    case SDL_QUIT: m_bQuit = true; break;
    case SDL_MOUSEMOTION: m_pointer->Motion(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        // The pointer is brought to the place of the click first, because MouseDown and MouseUp
        // take no position of their own.
        m_pointer->Press(event.button.x, event.button.y);
        event.type == SDL_MOUSEBUTTONDOWN ? stage.MouseDown() : stage.MouseUp();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_RENDER_DEVICE_RESET:
        // The textures are gone with the device, so they are forgotten and the same picture is
        // drawn again.
        m_window->ForgetTextures();
        m_shownDigest.reset();
        break;
    case SDL_WINDOWEVENT:
        // The window may have been uncovered or resized, of which the digest of the stage knows
        // nothing.
        m_shownDigest.reset();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
            m_pointer->ViewMoved();
        }
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) stage.MouseLeave();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) stage.FocusLost();
        break;
    default: break;
    }
}

void Host::HandleKey(const SDL_KeyboardEvent& event) {
    // A key held down is one press to the game, however often the system repeats it.
    if (event.repeat) return;
    const int scancode = event.keysym.scancode;
    if (event.type == SDL_KEYDOWN && IsFullScreenKey(event.keysym)) {
        m_keysKeptFromGame.insert(scancode);
        m_window->ToggleFullScreen();
        return;
    }
    // The release is known by its scancode and not by IsFullScreenKey, because Alt may be let go
    // before Enter.
    if (event.type == SDL_KEYUP && m_keysKeptFromGame.erase(scancode) != 0) return;
    const Key key = KeyOf(event.keysym.sym);
    const char character = CharacterOf(event.keysym);
    event.type == SDL_KEYDOWN ? Stage::Get().KeyDown(key, character) : Stage::Get().KeyUp(key, character);
}
