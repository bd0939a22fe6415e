/*
 * Converts a limb target to a local point once, and back to world coordinates at each TrackTarget.
 */
#include "towers/gSpell.h"

#include "giants/gGiant.h"
#include "giants/gLimb.h"

void gSpell::InitSpell(double x, double y, gLimb* limb) {
    m_targetLimb = limb;
    m_worldTarget = {x, y};
    if (limb) m_targetPos = limb->WorldToLocal(m_worldTarget);
}

Vec2 gSpell::TrackTarget() {
    if (m_targetLimb && !m_targetLimb->m_Owner->IsDestroyed())
        m_worldTarget = m_targetLimb->LocalToWorld(m_targetPos);
    return m_worldTarget;
}
