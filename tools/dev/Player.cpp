#include "dev/Player.h"

#include <stdexcept>

#include "core/gGame.h"
#include "world/gEnemyMgr.h"

namespace {

// Starts the first wave, and then only watches.
class IdlePlayer : public Player {
public:
    void Act(gGame& game) override {
        if (!game.IsGameStarted()) game.GetEnemyMgr()->CallNextWave();
    }
};

}  // namespace

std::vector<std::string> Player::Names() {
    return {"idle"};
}

std::unique_ptr<Player> Player::Create(const std::string& name) {
    if (name == "idle") return std::make_unique<IdlePlayer>();
    throw std::runtime_error("there is no player named " + name);
}
