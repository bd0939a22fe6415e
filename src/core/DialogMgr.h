#pragma once

#include <deque>
#include <memory>
#include <vector>

class Clip;
class DisplayObject;
class gGame;

// Shows a battle's pop-ups one at a time. Every queued dialog is on screen, but only the first plays and
// takes the mouse. A dialog closes by leaving its parent. The battle is paused for dialogs that do not say
// otherwise, and the queue ends only a pause that it made.
//
// None that pauses starts in the middle of a command of the player's (a click under way, an open menu, an
// aim), or it would take the click meant for the field or the menu: while the battle runs, the queue waits
// for the command to end, and a dialog that waits so leaves the battle running until it starts.
class DialogMgr {
public:
    explicit DialogMgr(gGame& game) : m_game(game) {}

    // The caller puts the dialog on screen before the next step.
    void AddDialog(std::shared_ptr<Clip> dialog, bool bDontPause = false);
    // While a dialog that the battle opened outside the queue is on screen (the loadout, the bestiary, the
    // pause menu), the queue starts none of its own: they wait until it has gone.
    void HoldFor(const std::shared_ptr<DisplayObject>& dialog);
    // Runs every frame, paused or not.
    void Update();
    // Takes every dialog off the screen.
    void Reset();

    // The dialog that the player is looking at, or null.
    Clip* GetActiveDialog() const;
    // Whether a queued dialog needs the battle to stand still.
    bool WantsPause() const;
    // Whether the queue waits for a dialog outside it.
    bool IsHeld() const;
    // For one who has paused the battle and is done: resumes it, unless a dialog still wants the pause.
    void HandOverPause();

private:
    struct Entry {
        std::shared_ptr<Clip> Dialog;
        bool bDontPause;
        bool bStarted;
    };

    bool WaitsForCommand() const;
    bool MustWait(bool bDontPause) const;
    void Start(Entry& entry);
    void Pause();
    void Resume();

    gGame& m_game;
    std::deque<Entry> m_queue;
    std::vector<std::weak_ptr<DisplayObject>> m_holders;
    bool m_bPaused = false;  // the battle's pause is the queue's
};
