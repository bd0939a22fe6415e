#pragma once

#include <cstdint>
#include <string>

class Application;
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

    std::string ToJson() const;
};

// Plays a level, counted from 0, to its end with the game's current profile.
BattleReport PlayBattle(Application& app, int level, Player& player);
