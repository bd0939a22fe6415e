#pragma once

#include "core/gActor.h"

struct vrEmitter;

// A burning beam that the walking castle shakes off. It hurts soldiers that it passes in the air, bounces,
// slides to a stop and fades.
class gDebris : public gActor {
public:
    void InitDebris(double x, double y, Vec2 velocity, double landingY);
    void Update() override;
    void Destroy() override;

private:
    enum State { STATE_ONAIR, STATE_LANDED, STATE_FINISHED };

    void Tumble();
    void Hurt();
    void UpdateTrail();

    State m_state = STATE_ONAIR;
    double m_landingY = 0;
    double m_damageTimer = 0;
    std::shared_ptr<vrEmitter> m_emitter;
};
