/*
 * Pop-ups go into a queue whose front alone plays: AddDialog appends, and Update, run each frame,
 * drops the front once it has left its parent and starts the next when neither a holder nor a
 * command makes it wait. m_bPaused records whether the queue made the battle's pause, so that
 * Resume ends no other.
 */
#include "core/DialogMgr.h"

#include <algorithm>

#include "core/gGame.h"
#include "platform/display/Clip.h"

namespace {

void SetTakesMouse(Clip& dialog, bool bTakesMouse) {
    dialog.mouseEnabled = dialog.mouseChildren = bTakesMouse;
}

}  // namespace

void DialogMgr::AddDialog(std::shared_ptr<Clip> dialog, bool bDontPause) {
    const bool bStarts = m_queue.empty() && !MustWait(bDontPause);
    if (!bStarts) {
        dialog->stop();
        SetTakesMouse(*dialog, false);
    }
    m_queue.push_back({std::move(dialog), bDontPause, bStarts});
    // A dialog that queues behind a toast pauses the battle at once, before its turn; one that
    // waits for a command leaves the pause to Start.
    if (!bDontPause && !WaitsForCommand()) Pause();
}

void DialogMgr::HoldFor(const std::shared_ptr<DisplayObject>& dialog) {
    // Holders that have gone are dropped here, or the list would grow with each dialog held for.
    std::erase_if(m_holders, [](const std::weak_ptr<DisplayObject>& holder) {
        const auto gone = holder.lock();
        return !gone || !gone->Parent();
    });
    m_holders.push_back(dialog);
}

void DialogMgr::Update() {
    if (m_queue.empty()) return;
    if (!m_queue.front().Dialog->Parent()) {
        m_queue.pop_front();
        if (m_queue.empty()) {
            Resume();
            return;
        }
    } else if (m_queue.front().bStarted) {
        return;
    }
    if (!MustWait(m_queue.front().bDontPause)) Start(m_queue.front());
}

void DialogMgr::Start(Entry& entry) {
    entry.bStarted = true;
    entry.Dialog->play();
    SetTakesMouse(*entry.Dialog, true);
    // With a pausing dialog, a toast and another pausing dialog queued, the battle runs again
    // while the toast plays, then stops for the third.
    if (entry.bDontPause) {
        Resume();
    } else {
        Pause();
    }
}

void DialogMgr::Reset() {
    for (const Entry& entry : m_queue) entry.Dialog->RemoveFromParent();
    m_queue.clear();
    m_holders.clear();
    Resume();
}

Clip* DialogMgr::GetActiveDialog() const {
    return m_queue.empty() || !m_queue.front().bStarted ? nullptr : m_queue.front().Dialog.get();
}

bool DialogMgr::WantsPause() const {
    return std::ranges::any_of(m_queue, [](const Entry& entry) { return !entry.bDontPause; });
}

bool DialogMgr::IsHeld() const {
    return std::ranges::any_of(m_holders, [](const std::weak_ptr<DisplayObject>& holder) {
        const auto dialog = holder.lock();
        return dialog && dialog->Parent();
    });
}

// Paused, the battle takes no clicks, so a command cannot end: a dialog then starts over it. One that lets
// the battle run, a toast, takes no click either, and need not wait.
bool DialogMgr::WaitsForCommand() const {
    return !m_game.IsPaused() && m_game.IsCommandUnderWay();
}

bool DialogMgr::MustWait(bool bDontPause) const {
    return IsHeld() || (!bDontPause && WaitsForCommand());
}

void DialogMgr::HandOverPause() {
    m_bPaused = WantsPause();
    m_game.SetPause(m_bPaused);
}

void DialogMgr::Pause() {
    // A pause found already in place keeps its owner: m_bPaused stays as it is.
    if (m_game.IsPaused()) return;
    m_game.SetPause(true);
    m_bPaused = true;
}

void DialogMgr::Resume() {
    if (m_bPaused) m_game.SetPause(false);
    m_bPaused = false;
}
