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
    if (!m_queue.empty()) {
        dialog->stop();
        SetTakesMouse(*dialog, false);
    }
    m_queue.push_back({std::move(dialog), bDontPause});
    if (!bDontPause) Pause();
}

void DialogMgr::Update() {
    if (m_queue.empty() || m_queue.front().Dialog->Parent()) return;
    m_queue.pop_front();

    if (Clip* next = GetActiveDialog()) {
        next->play();
        SetTakesMouse(*next, true);
    }
    if (m_queue.empty() || m_queue.front().bDontPause) {
        Resume();
    } else {
        Pause();
    }
}

void DialogMgr::Reset() {
    for (const Entry& entry : m_queue) entry.Dialog->RemoveFromParent();
    m_queue.clear();
    Resume();
}

bool DialogMgr::WantsPause() const {
    return std::ranges::any_of(m_queue, [](const Entry& entry) { return !entry.bDontPause; });
}

void DialogMgr::HandOverPause() {
    m_bPaused = WantsPause();
    m_game.SetPause(m_bPaused);
}

void DialogMgr::Pause() {
    if (m_game.IsPaused()) return;
    m_game.SetPause(true);
    m_bPaused = true;
}

void DialogMgr::Resume() {
    if (m_bPaused) m_game.SetPause(false);
    m_bPaused = false;
}
