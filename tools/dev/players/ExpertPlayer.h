#pragma once

#include "dev/Player.h"
#include "dev/players/Builder.h"
#include "dev/players/Forecast.h"
#include "dev/players/HeroCommander.h"

// Knows the waves of every level, and uses all that the game offers: towers and their upgrades, the hero, the
// spells, early calls and the upgrade screen.
class ExpertPlayer : public Player {
public:
    void SpendHonor(Menus& menus) override;
    void BeginBattle(Controls& controls) override;
    void Act(Controls& controls) override;

private:
    bool CastSomething(Controls& controls) const;

    Forecast m_forecast;
    Builder m_builder;
    HeroCommander m_commander;
};
