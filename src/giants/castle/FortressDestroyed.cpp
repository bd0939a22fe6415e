/*
 * Assembles the walking castle: a body net, two legs of four segments each, and the frames at
 * which it rises, walks, stomps, shakes and dies. The steps and blows are played out here by
 * PlantFoot and Stomp. Shaking off climbers is left to the controller, which Jolt reaches through
 * the visible clip.
 */
#include "giants/castle/FortressDestroyed.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "giants/gGiant.h"
#include "platform/display/Library.h"

namespace {

const ClipClass<FortressDestroyed> registration("FortressDestroyed");

const std::vector<GiantClip::NodePair> BODY_PATHS = {
    {"nodeEntry", "node12"}, {"node1", "node3"},    {"node1", "node4"},     {"node1", "node5"},
    {"node2", "node1"},      {"node2", "node4"},    {"node2", "node5"},     {"node2", "node6"},
    {"node3", "node4"},      {"node3", "node7"},    {"node3", "node8"},     {"node3", "node9"},
    {"node4", "node9"},      {"node4", "node10"},   {"node4", "node11"},    {"node5", "node4"},
    {"node5", "node10"},     {"node5", "node11"},   {"node5", "node12"},    {"node6", "node5"},
    {"node6", "nodeBack"},   {"nodeBack", "node5"}, {"nodeBack", "node11"}, {"nodeBack", "node12"},
    {"node7", "node8"},      {"node8", "node9"},    {"node8", "node13"},    {"node8", "node14"},
    {"node9", "node10"},     {"node9", "node14"},   {"node10", "node15"},   {"node11", "node10"},
    {"node12", "node11"},
};

}  // namespace

FortressDestroyed::FortressDestroyed(const ClipDef& definition) : GiantClip(definition) {
    AddLimb("body", BODY_PATHS);
    // AddLeg appends to LimbConnectorEdges, so a later plain assignment to that list would cut
    // both legs off the body.
    AddLeg("_f", "body_node6");
    AddLeg("_b", "body_node1");
    WeakPointEdge = {"body_node10", "body_node15"};
    AttackDescs = {"shake"};

    // The far foot comes down first, and more quietly.
    OnOwned(66, [] { SoundMgr::GetInstance().PlayOnce("fortress_foot_drop")->SetVolume(0.5); });
    OwnedSound(84, "fortress_foot_drop");
    OwnedSound(86, "fortress_rising");

    OwnedSound(175, "fortress_walk");
    OnOwned(210, [this] { PlantFoot({44, 96}); });
    OwnedSound(211, "fortress_walk");
    OnOwned(248, [this] { PlantFoot({-30, 92}); });

    BlendCue("stomp", "fortress_walk");
    OwnedSound(251, "fortress_grind");
    Defer(261, [this] { Stomp(); });

    BlendCue("shake", "walking_fortress_shaking");
    OwnedSound(277, "walking_fortress_cough");
    OnOwned(287, [this] { Jolt(); });
    OwnedSound(311, "walking_fortress_cough2");
    OnOwned(318, [this] { Jolt(); });

    BlendCue(ANIM_DEAD, "walking_fortress_creaking");
    OnOwned(345, [this] {
        HitGround({-99, 91});
        Visible().Child<Clip>("propeller").stop();
    });
    OwnedSound(345, "dragon_fall");
    // It is marked for deletion 31 frames after it hits the ground, which leaves the fall time to
    // play out.
    OnOwned(376, [this] { Giant()._bDeleteSoon = true; });
}

// A leg is one path, from the foot up to a node of the body.
void FortressDestroyed::AddLeg(const std::string& side, const std::string& hipNode) {
    // The upper end of the segment before, empty for the foot, which has nothing below it. For
    // side "_f" the links run foot_f_node2 to shin_f_node1, then shin_f_node2 to shin_top_f_node1,
    // shin_top_f_node2 to thigh_f_node1, and last thigh_f_node2 to body_node6.
    std::string below;
    for (const char* segment : {"foot", "shin", "shin_top", "thigh"}) {
        const std::string limb = segment + side;
        AddLimb(limb);
        if (!below.empty()) LimbConnectorEdges.push_back({below, limb + "_node1"});
        below = limb + "_node2";
    }
    LimbConnectorEdges.push_back({below, hipNode});
}

// The sole is passed in because the two feet come down at different places, at frames 210 and 248.
void FortressDestroyed::PlantFoot(Vec2 sole) const {
    Dust("GolemStepDust", At(sole));
    SoundMgr::GetInstance().PlayOnce("fortress_step");
}

void FortressDestroyed::Stomp() const {
    MeleeAreaAttack("attackarea_stomp", {3.5, -6}, gUnit::DAMAGE_HERO_DODGE_ON);
    IGame::Game()->ShakeCamera(0.5, 10);
    Dust("GolemStompDust", At({-41, 88}));
    SoundMgr::GetInstance().PlayOnce("giant_stomp");
}

void FortressDestroyed::Jolt() const {
    // The controller is looked up on the visible clip, not on this one. The cast is to a
    // reference, so it throws if that clip is of another class.
    const auto& controller = dynamic_cast<FortressDestroyed&>(Visible()).Controller;
    // Without a controller the jolt does nothing. One shake sends this message twice, at frames
    // 287 and 318.
    if (controller) controller->SendMessage(gWalkingCastleController::MSG_SHAKE_LOWEST);
}
