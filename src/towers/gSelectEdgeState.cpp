/*
 * Snaps a crosshair to the nearest edge on each update and hands the result to a callback that
 * fires once. A flying giant under the pointer is asked for an edge first, and the path manager
 * after that. The chosen edge is kept as a plain pointer between updates, so a click has to pass
 * HasEdge before using it.
 */
#include "towers/gSelectEdgeState.h"

#include <utility>

#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/GiantEvents.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "towers/Overlays.h"
#include "world/gPathMgr.h"

namespace {

// A flying giant is seldom joined to the path graph, so its edges are found by pointing at it.
const gGiant* FlyingGiantUnderMouse() {
    for (DisplayObject* object : IGame::GetLayer(LAYER_OBJECT).ObjectsUnderPoint(Stage::Get().Mouse())) {
        if (const Clip* limb = gUtil::GetParentLimbMovie(*object)) {
            const gGiant* giant = limb->OwnerAs<gLimb>()->m_Owner;
            // The first limb found decides: a giant that is not flying ends the search, even with
            // a flier behind it.
            return giant->IsFlying() ? giant : nullptr;
        }
    }
    return nullptr;
}

}  // namespace

void gSelectEdgeState::InitSelectEdge(std::shared_ptr<vrMovie> crosshair) {
    m_crosshair = std::move(crosshair);
    m_crosshair->Depth = Overlays::CURSOR_DEPTH;
    m_crosshair->SetPosition(IGame::GetLayer(LAYER_OBJECT).MousePosition());
    Overlays::Show(*m_crosshair, LAYER_OBJECT);
}

void gSelectEdgeState::Update() {
    const Vec2 mouse = IGame::GetLayer(LAYER_OBJECT).MousePosition();
    const gGiant* flier = FlyingGiantUnderMouse();
    m_selEdge = flier ? flier->FindClosestEdge(mouse.x, mouse.y) : nullptr;
    // Also reached when there is a flier but it offers no edge.
    if (!m_selEdge) {
        m_selEdge = IGame::Game()->GetPathMgr()->FindClosestEdge(mouse.x, mouse.y,
                                                                 EdgeFilterCb ? EdgeFilterCb : EdgeFilter);
    }
    m_crosshair->SetPosition(m_selEdge ? m_selEdge->GetClosestPoint(mouse.x, mouse.y) : mouse);
    m_crosshair->Update(SEC_PER_FRAME);
}

bool gSelectEdgeState::EdgeFilter(const gPathEdge& edge) {
    // An edge on a limb is judged by where its giant stands, not by its own type or room.
    if (edge.IsLimbEdge()) return gLimbNode::LimbOf(edge.Node1)->m_Owner->IsOnOpenGround();
    return edge.Type != EDGE_HELPER && edge.Room > ROOM_WATER;
}

// The edge may have gone, with its giant or its tower, since it was picked.
bool gSelectEdgeState::HasEdge() const {
    return m_selEdge && !m_selEdge->IsCleared();
}

void gSelectEdgeState::OnMouseUp(double /*x*/, double /*y*/) {
    if (HasEdge()) Report(m_crosshair->Position(), m_selEdge);
}

void gSelectEdgeState::Report(Vec2 point, gPathEdge* edge) {
    bDelete = true;
    // The callback is emptied before it is called, so a second report, even one made from inside
    // it, does nothing.
    if (const auto callback = std::exchange(SelectedCb, nullptr)) callback(*this, point.x, point.y, edge);
}

void gSelectEdgeState::Destroy() {
    // Counts as a cancel only if no click has been reported yet.
    Report({}, nullptr);
    if (m_crosshair) Overlays::Hide(*m_crosshair);
}
