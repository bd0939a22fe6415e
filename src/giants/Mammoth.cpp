/*
 * Describes the mammoth's body and ties its steps, stomp, blow, vacuum and death to frames. The
 * three attacks are deferred, so they run in an event after their cue. The stomp deals its damage
 * here, the blow is handed to gUtil, and the vacuum becomes a state of the giant that takes over
 * from the attack.
 */
#include "UnitStates/GiantVacuum.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "giants/GiantClip.h"
#include "giants/GiantEvents.h"
#include "giants/gGiant.h"
#include "platform/display/Library.h"

namespace {

// A war mammoth with a deck for riders, climbed by any leg or a tusk to the jewel on its brow. It stamps on
// soldiers at its feet, and blows away or sucks up those before its trunk.
class Mammoth : public GiantClip {
public:
    explicit Mammoth(const ClipDef& definition) : GiantClip(definition) {
        DescribeBody();
        // Hidden but kept as a child, because Vacuum() looks it up by name in the visible clip.
        Child<Clip>("snout_bot").Child("snout_tip").visible = false;

        OnOwned(2, [this] { Footstep("MammothStepDust", {At({-49, 71}), At({46, 72})}); });
        OnOwned(61, [this] { Footstep("MammothStepDust", {At({-25, 73}), At({35, 68})}); });

        BlendCue("stomp", "elephant");
        OwnedSound(144, "giant_stomp");
        Defer(146, [this] { Stomp(); });

        BlendCue("blow", "elephant_growl");
        Defer(230, [this] { gUtil::Blow(Giant()); });

        BlendCue("vacuum", "elephant_growl2");
        Defer(273, [this] { Vacuum(); });
        OwnedSound(306, "mammoth_spray");

        BlendCue(ANIM_DEAD, "elephant_death");
        OnOwned(363, [this] { Collapse({0, 76}); });
        // On the same frame as the collapse and added after it, so it runs second.
        OwnedSound(363, "dragon_fall");
    }

private:
    void DescribeBody() {
        // Front legs come in at node1 and back legs at node2. Both reach node3, which leads to the
        // head's first node, or on to node4 and its second. Nothing leaves node6, so a climb that
        // turns there stays on the body. The order 1, 2, 3, 5, 4, 6 agrees with every edge; keep
        // it so, as a cycle is refused.
        AddLimb("body", {{"node1", "node3"},
                         {"node2", "node3"},
                         {"node3", "node4"},
                         {"node2", "node6"},
                         {"node4", "node6"},
                         {"node5", "node4"},
                         {"node5", "node6"},
                         {"node3", "node5"},
                         {"node2", "node5"}});
        for (const char* limb :
             {"head", "foot_f_top", "thigh_f_top", "foot_f_bot", "thigh_f_bot", "foot_b_top", "thigh_b_top",
              "foot_b_bot", "thigh_b_bot", "tail", "tusk_b"}) {
            AddLimb(limb);
        }
        // The tusk joins at head_node2, the far end of the weak point's edge, and so bypasses
        // head_node1. The tail has no connector and leads nowhere.
        LimbConnectorEdges = {{"foot_f_top_node2", "thigh_f_top_node1"},
                              {"foot_f_bot_node2", "thigh_f_bot_node1"},
                              {"foot_b_top_node2", "thigh_b_top_node1"},
                              {"foot_b_bot_node2", "thigh_b_bot_node1"},
                              {"thigh_f_top_node2", "body_node1"},
                              {"thigh_f_bot_node2", "body_node1"},
                              {"thigh_b_top_node2", "body_node2"},
                              {"thigh_b_bot_node2", "body_node2"},
                              {"body_node3", "head_node1"},
                              {"tusk_b_node2", "head_node2"},
                              {"body_node4", "head_node2"}};
        WeakPointEdge = {"head_node1", "head_node2"};
    }

    void Stomp() const {
        MeleeAreaAttack("attackarea_stomp", {3.5, -6},
                        gUnit::DAMAGE_THROW_IF_DEAD | gUnit::DAMAGE_HERO_DODGE_ON);
        IGame::Game()->ShakeCamera(0.5, 10);
        // Measured from the area's marker and not from a foot, so the dust moves with the area if
        // the art changes.
        Dust("GolemStompDust", At("attackarea_stomp", {0, 30}));
    }

    // The vacuum takes the attack's place, and so no cooldown follows it.
    void Vacuum() const {
        gGiant& mammoth = Giant();
        auto* march = mammoth.GetRootState().GetChild();
        // The event runs after the cue, so the mammoth may have died or lost its marching state by
        // now. Then only the sound is left.
        if (march && !mammoth.IsDead()) {
            vrMovie& body = Visible();
            auto& vacuum = mammoth.GetRootState().GetState<GiantVacuum>();
            // The area is given in the space of the clip's parent, not in that of the clip itself.
            vacuum.InitVacuum(body.Child("attackarea_vacuum").BoundsIn(*body.Parent()),
                              body.Child<Clip>("snout_bot").Child("snout_tip"));
            // Done last, so that the state has its area and snout before it becomes the active
            // child.
            march->SetChild(&vacuum);
        }
        SoundMgr::GetInstance().PlayOnce("mammoth_suck");
    }
};

const ClipClass<Mammoth> registration("Mammoth");

}  // namespace
