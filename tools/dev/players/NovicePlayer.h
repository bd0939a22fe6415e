#pragma once

#include "dev/Player.h"

// Puts a first-level tower on every free spot as the gold comes in, from the hero's post outwards and each
// kind in turn. It upgrades nothing, casts nothing and gives no orders.
class NovicePlayer : public Player {
public:
    void Act(Controls& controls) override;
};
