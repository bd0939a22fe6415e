#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Event.h"

class Application;
class DisplayObject;
class Window;

// Works a running game from outside as a person would, through mouse and key events and nothing else.
class Driver {
public:
    struct Keystroke {
        Key key;
        char character;
    };

    explicit Driver(Application& game);
    ~Driver();

    // Pixels of a screenshot for each pixel of the stage.
    double ShotScale = 2;

    // While this is set, it is called to run each frame, and so can time it or look at what it did.
    std::function<void(Application&)> RunFrameCb;

    void Wait(int steps);
    void Move(Vec2 point);

    // Both wait as a player does, clicking away the tutorials and unit cards that hold up a battle. Await is
    // an error if nothing of that name comes into view within twenty minutes.
    // Both give up with an error if any other dialog holds the game for long.
    void Play(int steps);
    void Await(std::string_view name);
    // A local build reads its tables over the first frames. Throws if they cannot be read.
    void AwaitTables();

    // Moves there, presses and releases, with a step after each.
    void Click(Vec2 point);
    void Click(std::string_view name) { Click(PointOn(name)); }

    // A letter, a digit or sign, or one of left, right, up, down, escape, space, backspace and enter.
    static Keystroke KeystrokeNamed(std::string_view name);
    void PressKey(std::string_view name, int stepsHeld = 1);

    // The frontmost visible object of that instance name, or else of that class; "slot1.btnLoad" looks
    // inside "slot1". Null if there is none.
    static DisplayObject* FindVisible(std::string_view name);

    // The middle of that object; an error if there is none.
    static Vec2 PointOn(std::string_view name);

    // Every text that is not hidden, back to front.
    static std::vector<std::string> Texts();

    void Shot(const std::filesystem::path& file);

    // Runs the lines of a script; docs/architecture.md lists them. An error names its line.
    void RunScript(std::string_view script, std::ostream& out);

private:
    void RunLine(const std::vector<std::string_view>& words, std::ostream& out);

    Application& m_game;
    std::unique_ptr<Window> m_window;
};
