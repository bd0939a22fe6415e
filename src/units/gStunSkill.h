#pragma once

#include "units/gUnitSkill.h"

// The hero stuns every enemy on foot within Var1 pixels for Var2 seconds, deals it Var3 damage, and shakes
// nearby boulders loose.
class gStunSkill final : public gUnitSkill {
public:
    void Activate() override;

private:
    void PerformStun();
};
