#pragma once

#include <memory>
#include <string>
#include <vector>

class Controls;
class Menus;

// Plays in place of a person. A player may read anything in the game, but changes it only through the mouse
// and the keys, and the battle goes on while it works them.
class Player {
public:
    static std::vector<std::string> Names();
    // A name that is not among Names() is an error.
    static std::unique_ptr<Player> Create(const std::string& name);

    virtual ~Player() = default;

    // On the world map, before each battle.
    virtual void SpendHonor(Menus&) {}
    // The loadout, if the level has one, is still open.
    virtual void BeginBattle(Controls&) {}
    // Does the one thing that is most pressing, if there is any.
    virtual void Act(Controls& controls) = 0;
};
