#pragma once

#include "units/gUnitSkill.h"

// In a fight, the owner deals Var2 damage to every opponent on foot within Var1 pixels.
class gEarthSlamSkill final : public gUnitSkill {
public:
    void Activate() override;

private:
    bool ShouldActivate() const;
    void EarthSlam();
};
