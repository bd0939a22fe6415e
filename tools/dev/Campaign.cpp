/*
 * Takes a new game through its levels in order, spending honor before each one and leaving the won
 * battle before the next. One Driver works both the menus and the battles, and the first level
 * that stays unwon ends the whole run with an exception.
 */
#include "dev/Campaign.h"

#include <ostream>
#include <stdexcept>

#include "dev/BattleReport.h"
#include "dev/Driver.h"
#include "dev/Player.h"
#include "dev/players/Menus.h"

namespace {

constexpr int MAX_ATTEMPTS = 3;

// The report is written and flushed before its result is judged, so the battle that ends the run
// is in the output too.
void WinLevel(Driver& driver, Player& player, std::ostream& out) {
    for (int attempt = 1;; ++attempt) {
        const BattleReport report = FightBattle(driver, player);
        out << report.ToJson() << std::endl;
        if (report.Result == "victory") return;
        if (report.Result == "stalled" || attempt == MAX_ATTEMPTS)
            throw std::runtime_error("level " + std::to_string(report.Level) + " was not won");
        Menus(driver).RetryLostBattle();
    }
}

}  // namespace

void PlayCampaign(Application& app, Player& player, const std::string& heroType, std::ostream& out) {
    Driver driver(app);
    Menus menus(driver);
    menus.StartNewGame();
    menus.ChooseHero(heroType);
    for (int level = 0; level < NUM_LEVELS; ++level) {
        player.SpendHonor(menus);
        menus.EnterLevel(level);
        WinLevel(driver, player, out);
        menus.LeaveWonBattle();
    }
}
