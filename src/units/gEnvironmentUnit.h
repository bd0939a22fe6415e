#pragma once

#include "units/gUnit.h"

// A boulder, a hay bale or an explosive crate. It stands still until any damage reaches it, and then falls or
// burns. It is a unit so that grid queries find it, but it has no descriptor: whoever walks over units must
// pass it by before reading one.
class gEnvironmentUnit final : public gUnit {
public:
    void InitEnvironmentUnit(EnvObjectKind type, std::shared_ptr<vrMovie> movie, double x, double y);

    EnvObjectKind GetType() const { return m_type; }

    gEnvironmentUnit* AsEnvironment() override { return this; }
    bool ApplyDamage(int damage, AttackKind type) override;
    void Update() override;

private:
    // The first damage sets it off, for good.
    enum Activation { STATE_IDLE, STATE_ACTIVE };

    EnvObjectKind m_type = ENVOBJ_BOULDER;
    Activation m_state = STATE_IDLE;
};
