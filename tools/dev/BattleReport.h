#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/Constants.h"

class Application;
class Driver;
class Player;

// How a battle went.
struct BattleReport {
    int Level = 0;       // from 1
    std::string Result;  // "victory", "defeat" or "stalled"
    int Stars = 0;
    int CastleHP = 0;
    int Steps = 0;
    int Kills = 0;
    int Climbs = 0;  // times that a player's unit got onto a giant
    double StepMsMean = 0;
    double StepMsP99 = 0;
    std::uint64_t Digest = 0;  // of the gold, the castle and every unit, at every step
    // How often each kind of giant began each of its attacks, by the unit's name and the attack's.
    std::map<std::string, std::map<std::string, int>> Attacks;

    std::string ToJson() const;
};

// Is told of every step of a battle, and of the milliseconds that it took.
using StepCallback = std::function<void(double stepMs)>;

// Has the player fight the battle that is open, to its end. Frames in which it is paused are no steps.
BattleReport FightBattle(Driver& driver, Player& player, const StepCallback& afterStep = {});

// Plays one level, counted from 0, with a new profile that has won two stars on every regular level before
// it. The player first spends that honour as it likes.
BattleReport PlayBattle(Application& app, int level, Player& player, const StepCallback& afterStep = {},
                        const std::string& heroType = HERO_MELEE);
