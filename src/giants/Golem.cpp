/*
 * Describes the golem's body and ties its steps, stomp, head smack and fall to frames. Sounds and
 * dust come with the frame itself, while both attacks are deferred to an event after it. They
 * share one set of flags and differ in area, throw and side effects.
 */
#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "giants/GiantClip.h"
#include "platform/display/Library.h"
#include "units/gUnit.h"

namespace {

constexpr Vec2 SOLE{0, 30};  // on either lower leg
constexpr int BLOW_FLAGS = gUnit::DAMAGE_THROW_IF_DEAD | gUnit::DAMAGE_HERO_DODGE_ON;

// A walking hill, climbed by either leg to the crystal on its head. It stamps on soldiers at its feet and
// swats those who reach the top.
class Golem : public GiantClip {
public:
    explicit Golem(const ClipDef& definition) : GiantClip(definition) {
        DescribeBody();

        OnOwned(2, [this] { Footstep("GolemStepDust", {At("Leg_BBot", SOLE)}); });
        OnOwned(51, [this] { Footstep("GolemStepDust", {At("Leg_FBot", SOLE)}); });

        // Heard as the blend towards the stomp begins, well ahead of the impact sound below.
        BlendCue("stomp", "golem_creaking2");
        AnySound(116, "giant_stomp");
        Defer(130, [this] { Stomp(); });

        AnySound(140, "golem_creaking");
        AnySound(186, "golem_collapse");
        OnOwned(201, [this] { Collapse({0, 75}); });

        AnySound(215, "golem_creaking3");
        Defer(228, [this] { HeadSmack(); });
        AnySound(234, "golem_creaking4");
    }

private:
    void DescribeBody() {
        AddLimb("Head");
        // The two legs come in at node1 and node2 and meet at node3, so either way leads through
        // node4 to the head.
        AddLimb("Body", {{"node1", "node3"}, {"node2", "node3"}, {"node3", "node4"}});
        for (const char* leg : {"Leg_FBot", "Leg_FTop", "Leg_BBot", "Leg_BTop"}) AddLimb(leg);
        LimbConnectorEdges = {{"Leg_FBot_node2", "Leg_FTop_node1"},
                              {"Leg_FTop_node2", "Body_node1"},
                              {"Leg_BBot_node2", "Leg_BTop_node1"},
                              {"Leg_BTop_node2", "Body_node2"},
                              {"Body_node4", "Head_node1"}};
        WeakPointEdge = {"Head_node1", "Head_node2"};
    }

    void Stomp() const {
        // Negative y is up, so those hit are tossed into the air; the head smack throws them
        // level.
        MeleeAreaAttack("attackarea_stomp", {3.5, -6}, BLOW_FLAGS);
        IGame::Game()->ShakeCamera(0.5, 10);
        Dust("GolemStompDust", At("Leg_BBot", SOLE));
    }

    void HeadSmack() const {
        MeleeAreaAttack("attackarea_headSmack", {3, 0}, BLOW_FLAGS);
        // Played whether or not anybody was hit.
        SoundMgr::GetInstance().PlayOnce("giant_smack");
    }
};

const ClipClass<Golem> registration("Golem");

}  // namespace
