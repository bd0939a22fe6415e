/*
 * Moves the unit between two animations: once the vanishing one has ended, it is detached, put on
 * the destination edge and shown arriving.
 */
#include "UnitStates/UnitTeleport.h"

#include "units/gUnit.h"

void UnitTeleport::OnBegin() {
    Unit().PlayAnim(ANIM_TELEPORT);
    Unit().SetStateFlags(UNITSTATE_INVINCIBLE | UNITSTATE_INVISIBLE);
    m_bArriving = false;
}

void UnitTeleport::OnEnd() {
    // The flags are cleared here, so they also go when the teleport is cut short.
    Unit().ClearStateFlags(UNITSTATE_INVINCIBLE | UNITSTATE_INVISIBLE);
}

void UnitTeleport::Update() {
    gUnit& unit = Unit();
    if (!m_bArriving && unit.GetCurrentAnim() == ANIM_TELEPORT_END) {
        unit.DetachFromLimb();
        unit.AttachToPathEdge(m_destination.Edge, m_destination.Point.x, m_destination.Point.y);
        unit.PlayAnim(ANIM_TELEPORT_DEST);
        m_bArriving = true;
    } else if (m_bArriving && unit.GetCurrentAnim() == ANIM_TELEPORT_DEST_END) {
        unit.ShowRestingPose();
        Finish();
    }
}
