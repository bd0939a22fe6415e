#pragma once

#include "units/gUnitSkill.h"

// The owner jumps Var1 pixels ahead along its route.
class gTeleportSkill final : public gUnitSkill {
public:
    void Activate() override;
};
