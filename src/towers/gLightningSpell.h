#pragma once

#include <vector>

#include "towers/gSpell.h"

class gUnit;

// A bolt from the sky strikes one enemy, and then jumps on to the nearest one that it has not struck yet, for
// as long as there is one close by. Every strike does the same damage.
class gLightningSpell : public gSpell {
public:
    static constexpr int DAMAGE = 400;
    static constexpr double JUMP_INTERVAL = 0.2;
    static constexpr double JUMP_RADIUS = 50;  // the side of the square that is searched
    static constexpr double JUMP_HRADIUS = JUMP_RADIUS / 2;

    void InitLightning(gUnit* unit);
    void Update() override;

private:
    void Strike(gUnit* unit);
    void FollowFirstTarget();
    bool JumpToNextUnit();

    std::vector<gUnit*> m_units;  // in the order struck
    Vec2 m_destPos;               // where the last of them was last seen
    double m_jumpTimer = JUMP_INTERVAL;
    gActor* m_bigLightning = nullptr;
    bool m_bStopped = false;
};
