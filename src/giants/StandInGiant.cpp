#include "giants/GiantClip.h"
#include "platform/display/Library.h"

namespace {

// The class of the rig in assets/standin/giants.clips: a leg and a body that walk, are climbed and die.
class StandInGiant : public GiantClip {
public:
    explicit StandInGiant(const ClipDef& definition) : GiantClip(definition) {
        AddLimb("leg");
        AddLimb("body", {{"node1", "node2"}, {"node2", "node4"}, {"node4", "node6"}});
        AddLimb("fort", {{"node3", "node2"}});
        LimbConnectorEdges = {{"leg_node2", "body_node1"}, {"body_node6", "fort_node3"}};
        WeakPointEdge = {"body_node1", "body_node2"};
        OnOwned(FrameOf(ANIM_DEAD_END), [this] { Collapse(); });
    }
};

const ClipClass<StandInGiant> registration("StandInGiant");

}  // namespace
