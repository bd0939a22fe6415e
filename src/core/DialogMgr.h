#pragma once

#include <deque>
#include <memory>

class Clip;
class gGame;

// Shows a battle's pop-ups one at a time. Every queued dialog is on screen, but only the first plays and
// takes the mouse. A dialog closes by leaving its parent. The battle is paused for dialogs that do not say
// otherwise, and the queue ends only a pause that it made.
class DialogMgr {
public:
    explicit DialogMgr(gGame& game) : m_game(game) {}

    // The caller puts the dialog on screen before the next step.
    void AddDialog(std::shared_ptr<Clip> dialog, bool bDontPause = false);
    // Runs every frame, paused or not.
    void Update();
    // Takes every dialog off the screen.
    void Reset();

    // The dialog that the player is looking at, or null.
    Clip* GetActiveDialog() const { return m_queue.empty() ? nullptr : m_queue.front().Dialog.get(); }
    // Whether a queued dialog needs the battle to stand still.
    bool WantsPause() const;
    // For one who has paused the battle and is done: resumes it, unless a dialog still wants the pause.
    void HandOverPause();

private:
    struct Entry {
        std::shared_ptr<Clip> Dialog;
        bool bDontPause;
    };

    void Pause();
    void Resume();

    gGame& m_game;
    std::deque<Entry> m_queue;
    bool m_bPaused = false;  // the battle's pause is the queue's
};
