/*
 * Cuts the path of the held mouse into short pieces and feeds them to a gWindSpell, which outlives
 * this state to blow them. Each Update adds at most one piece. Using up the length, or letting go
 * after drawing, leads to End; Destroy starts the cooldown and also releases the spell if End
 * never ran.
 */
#include "towers/gWindSpellState.h"

#include <algorithm>
#include <utility>

#include "core/IGame.h"
#include "core/gActorMgr.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "towers/Overlays.h"
#include "towers/gWindSpell.h"

namespace {

constexpr double BAR_Y = 40;

double FullLength() {
    return IGame::Game()->GetGameData()->WindLength;
}

}  // namespace

void gWindSpellState::Initialize() {
    m_lengthLeft = FullLength();
    m_windSpell = &IGame::Game()->GetActorMgr()->Spawn<gWindSpell>();
    m_windBar = Overlays::Create("sprWindBar");
    m_windBar->SetPosition(SCREEN_HWIDTH - m_windBar->Width() / 2, BAR_Y);
    IGame::GetLayer(LAYER_GUI).AddChild(m_windBar);
}

void gWindSpellState::OnMouseDown(double x, double y) {
    m_lastPoint = IGame::Game()->GlobalToWorldPoint({x, y});
    m_bMouseDown = true;
}

void gWindSpellState::OnMouseUp(double /*x*/, double /*y*/) {
    m_bMouseDown = false;
    // A click that drew nothing leaves the state open for another try.
    if (HasDrawn()) End();
}

void gWindSpellState::Update() {
    if (!m_bMouseDown || bDelete) return;
    const Vec2 mouse = IGame::GetLayer(LAYER_GUI).MousePosition();
    if (mouse.y >= GAMESCREEN_HEIGHT) {
        // Leaving the game area pauses the stroke without ending it; a new press goes on with the
        // length that is left.
        m_bMouseDown = false;
        return;
    }

    Vec2 direction = IGame::Game()->GlobalToWorldPoint(mouse) - m_lastPoint;
    const double length = std::min(SEGMENT_LENGTH, m_lengthLeft);
    // Normalize also returns the old length. A pointer 35 away yields one piece of 10 now and the
    // next ones in later steps.
    if (direction.Normalize() < length) return;

    const Vec2 end = m_lastPoint + direction * length;
    m_windSpell->AddWindSegment({m_lastPoint, end, SEGMENT_DURATION});
    m_lastPoint = end;
    m_lengthLeft -= length;
    m_windBar->Child("bar").scaleX = m_lengthLeft / FullLength();
    if (m_lengthLeft <= 0) End();
}

bool gWindSpellState::HasDrawn() const {
    return m_lengthLeft < FullLength();
}

void gWindSpellState::End() {
    // Only the first call gets through, so the callback and the count happen once.
    if (std::exchange(bDelete, true)) return;
    if (const auto callback = std::exchange(FinishedCB, nullptr)) callback();
    m_windSpell->End();
}

void gWindSpellState::Destroy() {
    const gGame& game = *IGame::Game();
    if (HasDrawn() && game.GetHUD()) game.GetHUD()->windBtn->StartCooldown(game.GetGameData()->WindCooldown);
    m_windSpell->Abandon();
    m_windBar->RemoveFromParent();
    FinishedCB = nullptr;
    bDelete = true;
}
