#pragma once

class gLimb;

// The chain of explosions that runs through the hull of a dying castle. It hurts nobody.
class CastleBlasts {
public:
    // One step. Returns whether the last blast has gone off.
    bool Update(const gLimb& body);

private:
    double m_timer = 0;
    int m_numExplosions = 0;
};
