#include "giants/GiantClip.h"
#include "platform/display/Library.h"

namespace {

// The class of the rig in assets/standin/giants.clips: a leg and a body that walk, are climbed and die.
class StandInGiant : public GiantClip {
public:
    explicit StandInGiant(const ClipDef& definition) : GiantClip(definition) {
        AddLimb("leg");
        AddLimb("body");
        LimbConnectorEdges = {{"leg_node2", "body_node1"}};
        WeakPointEdge = {"body_node1", "body_node2"};
        OnOwned(FrameOf(ANIM_DEAD_END), [this] { Collapse(); });
    }
};

const ClipClass<StandInGiant> registration("StandInGiant");

}  // namespace
