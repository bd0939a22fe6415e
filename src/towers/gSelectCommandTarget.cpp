/*
 * Adds units to the edge picker. Each update looks for a fitting unit first and puts the attack
 * cursor on it; failing that, it falls back to the edge search, unless only units count. A press
 * holds the candidate until the release, which makes the report. The callback receives a point and
 * an edge, while the unit is available from GetClickedUnit.
 */
#include "towers/gSelectCommandTarget.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "towers/Overlays.h"
#include "units/gUnit.h"
#include "world/gPathEdge.h"

void gSelectCommandTarget::InitSelectCommandTarget(std::shared_ptr<vrMovie> crosshair, Party targetParty,
                                                   bool bUnitOnly) {
    // In unit-only mode m_crosshair stays null, so code that uses it has to check the pointer or
    // the mode first.
    if (!bUnitOnly) InitSelectEdge(std::move(crosshair));
    m_unitCursor = Overlays::Create<vrMovie>("mcCursorAttack", Overlays::CURSOR_DEPTH);
    m_targetParty = targetParty;
    m_bUnitOnly = bUnitOnly;
}

bool gSelectCommandTarget::Qualifies(gUnit* unit) const {
    if (!unit || !IGame::Game()->IsGameStarted()) return false;
    if (unit->GetParty() != m_targetParty || unit->IsDeadOrDeleted()) return false;
    if (unit->IsFlying() && !m_bFlyingUnit && !unit->AsGiant()) return false;
    return unit->GetCurEdge() && unit->GetCurEdge()->Room > ROOM_WATER;
}

void gSelectCommandTarget::Update() {
    // A unit that was pressed stays the candidate although it walks out from under the pointer.
    gUnit* candidate = m_bMouseDown ? m_hoverUnit : dynamic_cast<gUnit*>(IGame::Game()->GetActorUnderMouse());
    if (Qualifies(candidate)) {
        m_hoverUnit = candidate;
        if (m_crosshair) Overlays::Hide(*m_crosshair);
        Overlays::Show(*m_unitCursor, LAYER_OBJECT);
        m_unitCursor->SetPosition(Overlays::TargetPoint(*candidate));
        m_unitCursor->Update(SEC_PER_FRAME);
        // Leaving here skips the edge search, so the crosshair's position and the edge stay as
        // they last were.
        return;
    }

    // Forgetting the unit keeps a later press on bare ground from snapping back to it.
    m_hoverUnit = nullptr;
    Overlays::Hide(*m_unitCursor);
    if (m_bUnitOnly) return;
    Overlays::Show(*m_crosshair, LAYER_OBJECT);
    gSelectEdgeState::Update();
}

void gSelectCommandTarget::OnMouseDown(double /*x*/, double /*y*/) {
    m_bMouseDown = true;
}

void gSelectCommandTarget::OnMouseUp(double /*x*/, double /*y*/) {
    m_bMouseDown = false;
    if (m_bUnitOnly && !m_hoverUnit) return;
    Report((m_crosshair ? m_crosshair : m_unitCursor)->Position(), HasEdge() ? m_selEdge : nullptr);
}

void gSelectCommandTarget::Destroy() {
    // Dropping the callback first keeps the base class's Destroy from reporting the cancel.
    if (m_bUnitOnly) SelectedCb = nullptr;
    Overlays::Hide(*m_unitCursor);
    m_hoverUnit = nullptr;
    gSelectEdgeState::Destroy();
}
