#pragma once

#include "core/gActor.h"

class gLimb;

// A spell that has been cast; it deletes itself when its effect is over. One that was aimed at a giant's limb
// keeps its target in that limb's coordinates, and so follows the giant.
class gSpell : public gActor {
public:
    virtual void InitSpell(double x, double y, gLimb* limb);

protected:
    // In world coordinates. Once the limb is gone, it is where the limb was last seen.
    Vec2 TrackTarget();

private:
    gLimb* m_targetLimb = nullptr;
    Vec2 m_targetPos;
    Vec2 m_worldTarget;
};
