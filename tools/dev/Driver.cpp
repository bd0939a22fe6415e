/*
 * Turns calls, or the lines of a script, into mouse and key events with frames of the game between
 * them. Every frame goes through Wait, also those that Play, Click and PressKey need. Names are
 * looked up among what is visible at that moment, and PointOn turns a find into a place to click.
 * RunScript splits the text into words and RunLine carries them out; only its "battle" command
 * goes past the input and calls the game directly.
 */
#include "dev/Driver.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <stdexcept>

#include "core/Application.h"
#include "core/DialogMgr.h"
#include "core/IGame.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "platform/Numbers.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/host/Window.h"

namespace {

constexpr Rect VIEW{0, 0, Stage::WIDTH, Stage::HEIGHT};

// A hidden or fully transparent object hides all that is inside it. Parents come before children
// and children in their order, so a later visit is further in front; FindVisible and Texts rely on
// that.
void ForEachVisible(DisplayObject& object, const std::function<void(DisplayObject&)>& visit) {
    if (!object.visible || object.alpha <= 0) return;
    visit(object);
    if (const Sprite* container = object.AsSprite()) {
        for (const auto& child : container->Children()) ForEachVisible(*child, visit);
    }
}

std::string ShownTexts() {
    std::string joined;
    for (const std::string& text : Driver::Texts()) joined += (joined.empty() ? "" : " | ") + text;
    return joined;
}

double NumberIn(std::string_view word) {
    if (const auto number = ParseNumber(word)) return *number;
    throw std::runtime_error('"' + std::string(word) + "\" is not a number");
}

}  // namespace

Driver::Driver(Application& game) : m_game(game) {}

// Defined here because the header only declares Window, and destroying the unique_ptr needs the
// whole type.
Driver::~Driver() = default;

// The callback takes the place of the frame: one that does not run the frame itself leaves the
// game standing.
void Driver::Wait(int steps) {
    for (int i = 0; i < steps; ++i) RunFrameCb ? RunFrameCb(m_game) : m_game.Frame();
}

// Only steps in which no dialog holds the game count towards `steps`. The loop also goes on past
// that number while the game is still held, so it returns with the battle free to run.
void Driver::Play(int steps) {
    constexpr int PATIENCE_STEPS = 60 * FPS;
    const DialogMgr& dialogs = *IGame::Game()->GetDialogMgr();
    // Dialogs that wait for the loadout or the pause menu are left to the script, and so are those that wait
    // for a command of the script's to end, with the battle running.
    const auto isHeldUp = [&dialogs] {
        return IGame::Game()->IsPaused() && dialogs.WantsPause() && !dialogs.IsHeld();
    };
    int held = 0;
    for (int played = 0; played < steps || isHeldUp(); Wait(1)) {
        const Clip* dialog = dialogs.GetActiveDialog();
        // The click runs three frames of its own, which `steps` does not count.
        if (dialog && dialog->CurrentFrameLabel() == "intro_end") Click("btnClose");
        held = isHeldUp() ? held + 1 : 0;
        if (held == 0) ++played;
        // Counts passes held in a row; a single free one starts the count again.
        if (held > PATIENCE_STEPS) throw std::runtime_error("a dialog holds the game: " + ShownTexts());
    }
}

// Runs no frame if the tables are there already. The second check tells a success on the last step
// from running out of steps.
void Driver::AwaitTables() {
    constexpr int PATIENCE_STEPS = 10;
    const gDataBank& bank = *IGame::Game()->GetDataBank();
    for (int step = 0; step < PATIENCE_STEPS && !bank.IsLoaded(); ++step) Wait(1);
    if (!bank.IsLoaded()) throw std::runtime_error("the tables were not loaded: " + ShownTexts());
}

// Looks before the first wait and then after every FPS steps of Play, so something that shows only
// briefly in between can be missed. PointOn is called just for the error it throws when the name
// is still not there.
void Driver::Await(std::string_view name) {
    constexpr int PATIENCE_SECONDS = 20 * 60;
    for (int seconds = 0; seconds < PATIENCE_SECONDS && !FindVisible(name); ++seconds) Play(FPS);
    PointOn(name);
}

void Driver::Move(Vec2 point) {
    Stage::Get().MouseMove(point);
}

// The frame after the move lets the game run with the pointer in place before the button goes
// down, and the next one lets it run with the button held.
void Driver::Click(Vec2 point) {
    Move(point);
    Wait(1);
    Stage::Get().MouseDown();
    Wait(1);
    Stage::Get().MouseUp();
    Wait(1);
}

// Names match in either case, and a single character is sent as a capital: "e" gives Key::Other
// with 'E', "space" gives Key::Space with ' ', and "left" gives Key::Left with '\0'. An empty name
// is an error like any unknown one.
Driver::Keystroke Driver::KeystrokeNamed(std::string_view name) {
    static const std::map<std::string, Key> KEYS = {
        {"LEFT", Key::Left},   {"RIGHT", Key::Right},         {"UP", Key::Up},
        {"DOWN", Key::Down},   {"ESC", Key::Escape},          {"ESCAPE", Key::Escape},
        {"SPACE", Key::Space}, {"BACKSPACE", Key::Backspace}, {"ENTER", Key::Enter}};
    const std::string upper = ToUpper(name);
    if (upper.size() != 1 && !KEYS.contains(upper))
        throw std::runtime_error("unknown key \"" + std::string(name) + '"');

    const Key key = upper.size() == 1 ? Key::Other : KEYS.at(upper);
    return {key, key == Key::Other ? upper[0] : key == Key::Space ? ' ' : '\0'};
}

// No frame runs after the release, and with 0 steps none runs while the key is down either.
void Driver::PressKey(std::string_view name, int stepsHeld) {
    const auto [key, character] = KeystrokeNamed(name);
    Stage::Get().KeyDown(key, character);
    Wait(stepsHeld);
    Stage::Get().KeyUp(key, character);
}

// Each part of the name narrows the search to the object found for the part before. Later matches
// replace earlier ones, which leaves the frontmost. An instance name wins over a class name even
// if the object of that class is further in front.
DisplayObject* Driver::FindVisible(std::string_view name) {
    DisplayObject* scope = &Stage::Get();
    for (const std::string_view step : Split(name, '.')) {
        DisplayObject* named = nullptr;
        DisplayObject* ofClass = nullptr;
        ForEachVisible(*scope, [&](DisplayObject& object) {
            if (object.name == step && object.StageBounds().Intersects(VIEW)) named = &object;
            if (object.ClassName() == step && object.StageBounds().Intersects(VIEW)) ofClass = &object;
        });
        scope = named ? named : ofClass;
        if (!scope) return nullptr;
    }
    return scope;
}

Vec2 Driver::PointOn(std::string_view name) {
    if (const DisplayObject* object = FindVisible(name)) return object->StageBounds().Centre();
    throw std::runtime_error("nothing named \"" + std::string(name) + "\" is visible");
}

std::vector<std::string> Driver::Texts() {
    std::vector<std::string> texts;
    ForEachVisible(Stage::Get(), [&texts](DisplayObject& object) {
        const auto* field = dynamic_cast<const TextField*>(&object);
        if (!field || field->Text().empty() || !field->StageBounds().Intersects(VIEW)) return;
        // Line breaks become spaces, so that "texts" prints each text on a single line.
        std::ranges::replace(texts.emplace_back(field->Text()), '\n', ' ');
    });
    return texts;
}

// The window is made for the first shot and then kept, so ShotScale has no effect if it is changed
// after that.
void Driver::Shot(const std::filesystem::path& file) {
    if (!m_window) m_window = Window::OpenOffscreen({VIEW.width, VIEW.height}, ShotScale);
    m_window->SavePng(Stage::Get(), file);
}

// Blank lines and comments are counted too, so that the number in an error is the line's place in
// the script. The first error ends the script, with the output of earlier lines already written.
void Driver::RunScript(std::string_view script, std::ostream& out) {
    int number = 0;
    for (const std::string_view line : Split(script, '\n')) {
        ++number;
        // Without a '#', find gives npos and substr takes the whole line.
        const auto words = Words(line.substr(0, line.find('#')));
        try {
            if (!words.empty()) RunLine(words, out);
        } catch (const std::exception& error) {
            throw std::runtime_error("line " + std::to_string(number) + " (" + std::string(Trim(line)) +
                                     "): " + error.what());
        }
    }
}

void Driver::RunLine(const std::vector<std::string_view>& words, std::ostream& out) {
    // The number of arguments must match as well, so a bare "wait" ends up as "not a command".
    const auto is = [&words](std::string_view command, std::size_t arguments) {
        return words[0] == command && words.size() == arguments + 1;
    };
    // Must be called only after `is` has checked the number of words, since it reads words[1] and
    // perhaps words[2].
    const auto place = [&words] {
        return words.size() == 2 ? PointOn(words[1]) : Vec2{NumberIn(words[1]), NumberIn(words[2])};
    };

    if (is("wait", 1)) {
        Wait(ToInt(NumberIn(words[1])));
    } else if (is("play", 1)) {
        Play(ToInt(NumberIn(words[1])));
    } else if (is("await", 1)) {
        Await(words[1]);
    } else if (is("move", 1) || is("move", 2)) {
        Move(place());
    } else if (is("click", 1) || is("click", 2)) {
        Click(place());
    } else if (is("down", 0)) {
        Stage::Get().MouseDown();
    } else if (is("up", 0)) {
        Stage::Get().MouseUp();
    } else if (is("key", 1) || is("key", 2)) {
        PressKey(words[1], words.size() == 3 ? ToInt(NumberIn(words[2])) : 1);
    } else if (is("shot", 1)) {
        Shot(words[1]);
    } else if (is("texts", 0)) {
        for (const std::string& text : Texts()) out << text << '\n';
    } else if (is("where", 1)) {
        out << RoundToInt(place().x) << ' ' << RoundToInt(place().y) << '\n';
    } else if (is("battle", 1)) {
        // Scripts count levels from 1 and SkipToBattle from 0: "battle 3" passes 2.
        const int level = ToInt(NumberIn(words[1]));
        if (level < 1 || level > NUM_LEVELS) throw std::runtime_error("there is no such level");
        AwaitTables();
        IGame::GetInstance()->SkipToBattle(level - 1);
    } else {
        throw std::runtime_error("not a command");
    }
}
