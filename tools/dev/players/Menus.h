#pragma once

#include <string>
#include <string_view>

class Driver;

// Finds the way through the game's screens with the mouse. It waits for each button to be ready, and closes
// the tutorials and offers that come between. A button that never gets ready is an error.
class Menus {
public:
    explicit Menus(Driver& driver) : m_driver(driver) {}

    // From the program's start to the choice of heroes, in the first slot.
    void StartNewGame();
    void ChooseHero(const std::string& heroType);
    // From the world map. Levels count from 0.
    void EnterLevel(int level);
    void LeaveWonBattle() { TurnPageWith("resumeBtn"); }
    void RetryLostBattle() { TurnPageWith("btnRetry"); }

    // Names are those of Driver::FindVisible.
    void Press(std::string_view button);
    // Presses a button of the upgrade screen. One that takes no honour is an error.
    void Buy(std::string_view button);
    // Whether a click in the middle of it would reach it.
    static bool IsReady(std::string_view button);
    // Returns whether there was a dialog to close.
    bool CloseDialog();

private:
    void TurnPageWith(std::string_view button);

    Driver& m_driver;
};
