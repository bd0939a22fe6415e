#include "dev/Player.h"

#include <stdexcept>

#include "core/gGame.h"
#include "dev/players/Controls.h"
#include "dev/players/ExpertPlayer.h"
#include "dev/players/NovicePlayer.h"
#include "dev/players/Sight.h"

namespace {

// Starts the first wave, and then only watches.
class IdlePlayer : public Player {
public:
    void Act(Controls& controls) override {
        if (!Sight::Game().IsGameStarted()) controls.CallWave();
    }
};

}  // namespace

std::vector<std::string> Player::Names() {
    return {"idle", "novice", "expert"};
}

std::unique_ptr<Player> Player::Create(const std::string& name) {
    if (name == "idle") return std::make_unique<IdlePlayer>();
    if (name == "novice") return std::make_unique<NovicePlayer>();
    if (name == "expert") return std::make_unique<ExpertPlayer>();
    throw std::runtime_error("there is no player named " + name);
}
