/*
 * Builds a walking tree out of a clip: the constructor names its limbs and hangs sounds, dust,
 * blows and spawning on numbered animation frames. OnUpdate counts down to the next sowing and,
 * once the giant is free, sends it the sow attack by name. The spawning itself waits for frames
 * 414 and 474. Slam and Fall are run from their frames too, not from OnUpdate.
 */
#include "UnitStates/GiantAttackUnit.h"
#include "UnitStates/UnitFollowWaypoint.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "giants/GiantClip.h"
#include "giants/GiantEvents.h"
#include "giants/gGiant.h"
#include "platform/Random.h"
#include "platform/display/Library.h"
#include "world/gEnemyMgr.h"

namespace {

constexpr const char* SOW = "sow";
constexpr double SOW_INTERVAL = 30;
constexpr double SOWING_SHARE_OF_ROUTE = 0.6;  // saplings sown later would grow up at the castle's gate
constexpr double TIME_FOR_SEEDS_TO_GROW = 6;

// An oak on its knuckles, climbed by both arms and a leg to the heartwood on its shoulder. It slams whoever
// stands before it, and shakes seeds from its crown that grow into more enemies.
class Treants : public GiantClip {
public:
    explicit Treants(const ClipDef& definition) : GiantClip(definition) {
        DescribeBody();
        AttackDescs = {SOW};
        UpdateCb = [this] { OnUpdate(); };

        OnOwned(
            2, [] { SoundMgr::GetInstance().PlayOnce(Random::Next() < 0.5 ? "tree_creak" : "tree_creak2"); });
        OnOwned(64, [this] { Footstep("GolemStepDust", {At({-22, 75})}); });
        OnOwned(115, [this] { Footstep("GolemStepDust", {At({-68, 69}), At({-3, 80})}); });

        BlendCue(ANIM_DEAD, "tree_creak3");
        AnySound(209, "tree_fall");
        OnOwned(231, [this] { Fall(); });

        BlendCue("slam", "tree_creak2");
        AnySound(306, "tree_creak3");
        AnySound(357, "tree_creak");
        AnySound(363, "giant_stomp");
        Defer(370, [this] { Slam(); });

        AnySound(405, "leaves_rustle");
        // The end of the game is put off from the frame of the first spawning, so that the battle
        // is not settled while the seeds are still growing.
        OnOwned(414, [] { IGame::Game()->GetEnemyMgr()->DelayEndGame(TIME_FOR_SEEDS_TO_GROW); });
        AnySound(464, "leaves_rustle2");
        for (const int frame : {414, 474}) Defer(frame, [this] { gUtil::Treant_SpawnWeeant(Giant()); });
    }

private:
    void DescribeBody() {
        for (const char* limb :
             {"Torso", "UpperArm_F", "LowerArm_F", "UpperArm_B", "LowerArm_B", "Thigh_F", "Foot_F"}) {
            AddLimb(limb);
        }
        // Each arm and the leg lead to Torso_node1, which is also one end of the weak point edge,
        // so the three climbs meet there.
        LimbConnectorEdges = {{"Foot_F_node2", "Thigh_F_node1"},        {"Thigh_F_node2", "Torso_node1"},
                              {"LowerArm_F_node2", "UpperArm_F_node1"}, {"UpperArm_F_node2", "Torso_node1"},
                              {"LowerArm_B_node2", "UpperArm_B_node1"}, {"UpperArm_B_node2", "Torso_node1"}};
        WeakPointEdge = {"Torso_node1", "Torso_node2"};
    }

    void OnUpdate() {
        gGiant& treant = Giant();
        sowTimer -= Time::fixedDeltaTime;
        // The timer is not reset here, so a sowing that falls due during another attack is kept
        // and made at the first step that allows it.
        if (sowTimer > 0 || !treant.IsAttackReady() || treant.IsInState<GiantAttackUnit>()) return;

        // The cast gives null for any other state, so it sows only while following its route.
        const auto* march = dynamic_cast<UnitFollowWaypoint*>(treant.GetRootState().GetChild());
        if (!march) return;
        // On a route of 12 nodes the limit is 7.2: it still sows at index 7, but no longer at 8.
        if (march->GetCurWaypointNodeIndex() <
            SOWING_SHARE_OF_ROUTE * static_cast<double>(march->GetWaypoint().size())) {
            treant.SendMessage(MSG_GIANT_ATTACK, std::string(SOW));
            sowTimer = SOW_INTERVAL;
        }
    }

    void Fall() const {
        vrMovie& body = Visible();
        body.Child<Clip>("Head").stop();
        // The torso clip has a timeline of its own, so it is sent to its death animation
        // separately.
        body.Child<Clip>("Torso").GotoAndPlay(ANIM_DEAD);
        Shower("TreantDeadLeaves", body.Position() + Vec2{-46, -14});
        Dust("TreantSlamDust", body.Position() + Vec2{0, 87}, LAYER_FOREGROUND);
        Collapse();
    }

    void Slam() const {
        MeleeAreaAttack("attackarea_slam", {10, -5},
                        gUnit::DAMAGE_THROW_IF_DEAD | gUnit::DAMAGE_HERO_DODGE_ON);
        IGame::Game()->ShakeCamera(0.5, 15);
        // The dust is placed from the box that the blow uses, so moving that box in the rig moves
        // both.
        Dust("TreantSlamDust", Giant().GetAreaBox("attackarea_slam").Centre() + Vec2{14, 7},
             LAYER_FOREGROUND);
    }

    double sowTimer = SOW_INTERVAL;
};

const ClipClass<Treants> registration("Treants");

}  // namespace
