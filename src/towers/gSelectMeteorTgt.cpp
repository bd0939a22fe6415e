/*
 * Lets the edge picker snap as usual and lays a second clip over the crosshair where the spot is
 * refused. That clip being on show is also what blocks the click.
 */
#include "towers/gSelectMeteorTgt.h"

#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "towers/Overlays.h"

bool gSelectMeteorTgt::IsTargetValid() const {
    if (!HasEdge()) return false;
    if (!m_selEdge->IsLimbEdge()) return m_selEdge->Room >= 0;
    // On a limb, the edge the giant itself is on decides; a giant with none is accepted.
    const gPathEdge* ground = gLimbNode::LimbOf(m_selEdge->Node1)->m_Owner->GetCurEdge();
    return !ground || ground->Room >= 0 || ground->Room < ROOM_WATER;
}

void gSelectMeteorTgt::Update() {
    gSelectEdgeState::Update();
    if (IsTargetValid()) {
        if (m_disabledCursor) Overlays::Hide(*m_disabledCursor);
        return;
    }
    if (!m_disabledCursor) {
        m_disabledCursor = Overlays::Create("sprDisabledSpellCursor", Overlays::CURSOR_DEPTH);
        // The smallest possible step towards 0 keeps the two clips from sharing a depth.
        m_crosshair->Depth = std::nextafter(Overlays::CURSOR_DEPTH, 0);
    }
    Overlays::Show(*m_disabledCursor, LAYER_OBJECT);
    m_disabledCursor->SetPosition(m_crosshair->Position());
}

void gSelectMeteorTgt::OnMouseUp(double x, double y) {
    if (!m_disabledCursor || !m_disabledCursor->Parent()) gSelectEdgeState::OnMouseUp(x, y);
}

void gSelectMeteorTgt::Destroy() {
    gSelectEdgeState::Destroy();
    if (m_disabledCursor) Overlays::Hide(*m_disabledCursor);
}
