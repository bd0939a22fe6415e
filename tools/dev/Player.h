#pragma once

#include <memory>
#include <string>
#include <vector>

class gGame;

// Plays a battle in place of a person.
class Player {
public:
    static std::vector<std::string> Names();
    // A name that is not among Names() is an error.
    static std::unique_ptr<Player> Create(const std::string& name);

    virtual ~Player() = default;

    // Called before every step.
    virtual void Act(gGame& game) = 0;
};
