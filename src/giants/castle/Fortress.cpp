#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/GiantClip.h"
#include "giants/castle/gFlyingCastleController.h"
#include "giants/castle/gWalkingCastleController.h"
#include "giants/gGiant.h"
#include "platform/display/Library.h"
#include "world/gEnemyMgr.h"

namespace {

// Longer than the four seconds from its death until the walking castle takes its place.
constexpr double END_GAME_DELAY = 6;

const std::vector<GiantClip::NodePair> BODY_PATHS = {
    {"nodeEntry", "node1"},  {"node1", "node2"},       {"node2", "node3"},       {"node2", "node5"},
    {"node2", "node6"},      {"node3", "node6"},       {"node3", "node7"},       {"node3", "node8"},
    {"node4", "node3"},      {"node4", "node8"},       {"node4", "node7"},       {"node5", "node6"},
    {"node5", "node10"},     {"node5", "node11"},      {"node6", "node11"},      {"node6", "node12"},
    {"wing_start", "node6"}, {"wing_start", "node12"}, {"wing_start", "node13"}, {"node7", "node6"},
    {"node7", "wing_start"}, {"node8", "node7"},       {"node9", "node16"},      {"node9", "node10"},
    {"node9", "node17"},     {"node10", "node17"},     {"node10", "node11"},     {"node10", "node18"},
    {"node11", "node18"},    {"node11", "node12"},     {"node12", "node19"},     {"node12", "node20"},
    {"node13", "node20"},    {"node13", "node12"},     {"node14", "node21"},     {"node14", "node13"},
    {"node15", "node13"},    {"node16", "node17"},     {"node17", "node18"},     {"node19", "node22"},
    {"node20", "node19"},    {"node21", "node20"},
};

// The castle in flight. Soldiers board it from towers and slopes, spike its cannons and climb the keep to the
// furnace. Shot down, it lies wrecked for a moment and is then replaced by FortressDestroyed.
class Fortress : public GiantClip {
public:
    explicit Fortress(const ClipDef& definition) : GiantClip(definition) {
        AddLimb("body", BODY_PATHS);
        WeakPointEdge = {"body_node19", "body_node22"};
        UpdateCb = [this] { Init(); };

        OnOwned(101, [this] { HitGround({20, 132}); });
        OwnedSound(101, "dragon_fall");
        OnOwned(102, [this] { ShowWreck(); });
        OnOwned(151, [this] { HandOver(); });
        OnOwned(153, [this] { Giant().bDelete = true; });
    }

    std::unique_ptr<gFlyingCastleController> Controller;  // only the visible clip has one

private:
    // At the first update, when the giant has its party and its place.
    void Init() {
        gGiant& giant = Giant();
        Controller = std::make_unique<gFlyingCastleController>(giant);
        Controller->Update();
        giant.UpdateCb = [this] { Controller->Update(); };
        giant.DeathCb = [] { IGame::Game()->GetEnemyMgr()->DelayEndGame(END_GAME_DELAY); };
        giant.DestroyCb = [this] { OnDestroy(); };
    }

    void OnDestroy() {
        Controller->Destroy();
        Controller.reset();
    }

    void ShowWreck() const {
        for (const char* part : {"body", "upperworks", "pennant", "wing_f", "wing_b", "rotor_f", "rotor_b"}) {
            Visible().Child(part).visible = false;
        }
        Visible().Child("body_damaged").visible = true;
    }

    void HandOver() const {
        auto& visible = dynamic_cast<Fortress&>(Visible());
        gWalkingCastleController::InitWalkingCastle(Giant(), visible.Controller->GetLastEdge());
        Giant()._bDeleteSoon = true;
        visible.visible = false;
    }
};

const ClipClass<Fortress> registration("Fortress");

}  // namespace
