#pragma once

#include "core/gTimedActor.h"

class gUnit;

// The bolt of one jump of the lightning, stretched between two units for a second or until either is gone.
class gChainLightning : public gTimedActor {
public:
    void InitChainLightning(gUnit* unit1, gUnit* unit2);
    void Update() override;

private:
    void Place();

    gUnit* m_unit1 = nullptr;
    gUnit* m_unit2 = nullptr;
};
