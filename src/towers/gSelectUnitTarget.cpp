/*
 * Looks afresh for a target on each Update and lets a click report what the last one found. Update
 * clears the old target, QueryAround passes units to QueryUnitCb, which narrows them down to one,
 * and the cursor then snaps to it or trails the pointer. InitSelectUnitTarget must come first,
 * since Update moves the cursor that it creates.
 */
#include "towers/gSelectUnitTarget.h"

#include <utility>

#include "core/ColorTransforms.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "towers/Overlays.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/gPathEdge.h"

namespace {

constexpr double SEARCH_RADIUS = 10;
constexpr double IDLE_ALPHA = 0.5;

bool Qualifies(const gUnit& unit) {
    return unit.GetParty() == PARTY_ENEMY && !unit.IsDeadOrDeleted() &&
           !unit.HasStateFlag(UNITSTATE_INVISIBLE) && unit.GetCurEdge() &&
           unit.GetCurEdge()->Room > ROOM_WATER;
}

}  // namespace

void gSelectUnitTarget::InitSelectUnitTarget() {
    m_unitCursor = Overlays::Create<vrMovie>("mcCursorAttack", Overlays::CURSOR_DEPTH);
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_unitCursor);
    Update();
}

void gSelectUnitTarget::Update() {
    const Vec2 mouse = IGame::GetLayer(LAYER_OBJECT).MousePosition();
    m_targetUnit = nullptr;
    // Above any real distance, so the first unit that qualifies is taken. On a tie the earlier one
    // stays.
    double nearestSq = LARGEST_REAL;
    IGame::Game()->GetUnitMgr()->QueryAround(mouse, SEARCH_RADIUS,
                                             [&](gUnit& unit) { QueryUnitCb(unit, mouse, nearestSq); });

    m_unitCursor->SetPosition(m_targetUnit ? m_targetUnit->GetWorldPos() : mouse);
    m_unitCursor->colorTransform = m_targetUnit ? COLORTRANSF_DEFAULT : COLORTRANSF_GREY;
    m_unitCursor->alpha = m_targetUnit ? 1 : IDLE_ALPHA;
}

// Keeps the nearest enemy to the pointer so far.
void gSelectUnitTarget::QueryUnitCb(gUnit& unit, Vec2 mouse, double& nearestSq) {
    // While the game is paused no unit gets through, so the target stays null and clicks are
    // ignored.
    if (IGame::Game()->IsPaused() || !Qualifies(unit)) return;
    const double distanceSq = unit.GetWorldPos().SqDistance(mouse);
    if (distanceSq < nearestSq) {
        m_targetUnit = &unit;
        nearestSq = distanceSq;
    }
}

void gSelectUnitTarget::OnMouseUp(double /*x*/, double /*y*/) {
    // The target may have been marked for deletion since the last Update. The state then stays
    // open for another click.
    if (!m_targetUnit || m_targetUnit->bDelete) return;
    bDelete = true;
    if (const auto callback = std::exchange(SelectedCb, nullptr)) callback(m_targetUnit, *this);
}

void gSelectUnitTarget::Destroy() {
    SelectedCb = nullptr;
    m_unitCursor->RemoveFromParent();
}
