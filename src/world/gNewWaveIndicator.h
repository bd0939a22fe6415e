#pragma once

#include "core/gActor.h"

// Shows where a wave that started by itself enters: a marker flies from the middle of the screen to the
// entry, or to the nearest edge of the screen, and shrinks to nothing on the way.
class gNewWaveIndicator : public gActor {
public:
    static constexpr double DURATION = 1.5;

    void InitWaveIndicator(Vec2 entry);
    void Update() override;

private:
    Vec2 m_wavePos;
    double m_timer = DURATION;
};
