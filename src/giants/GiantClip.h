#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Constants.h"
#include "engine/vrMovie.h"
#include "platform/Rect.h"

class gGiant;
struct gGiantAttackDesc;

// The base of every giant's clip class. A subclass's constructor describes the body (limbs, the paths over
// them and the weak point's edge) and ties sounds and effects to frames; the art supplies loops and stops.
//
// Three instances take part in one giant. The visible clip never plays, and only copies poses. The animation
// source is hidden and runs the frames. A blend target is made for each change of move, has no owner, and
// shows the move's first frame for the second that it takes to get there.
class GiantClip : public vrMovie {
public:
    static constexpr std::string_view ATTACK_AREA_PREFIX = "attackarea_";
    static constexpr std::string_view WEAK_POINT = "weak_point";

    // An edge from one node to another. The edges of a giant must not form a directed cycle.
    struct NodePair {
        std::string From;
        std::string To;
    };

    // Hides the area markers that belong to no attack.
    explicit GiantClip(const ClipDef& definition);

    std::vector<std::string> LimbNames;
    std::map<std::string, std::vector<NodePair>> LimbNodes;  // by limb, in marker names
    std::vector<NodePair> LimbConnectorEdges;                // in full names: limb, "_", marker
    NodePair WeakPointEdge;                                  // in full names
    std::vector<std::string> AttackDescs;                    // the attacks that only scripts start

    // The giant takes these two from the visible clip when it is set up.
    std::function<void()> UpdateCb;
    std::function<bool(gGiant& giant, const gGiantAttackDesc& attack)> AttackStartingCb;

    // Throws an error that names the clip and the child or label if the art does not match the tables.
    void CheckContract();

protected:
    using Script = std::function<void()>;

    void AddLimb(std::string limb, std::vector<NodePair> edges = {{"node1", "node2"}});

    // The edges over three rows of three markers, from "node1" at the bottom left to "node9" at the top
    // right.
    static std::vector<NodePair> NineNodeNet();

    // ---- Frame scripts. Those of one frame run in the order in which they were added.

    void OnAny(int frame, Script script);    // on whichever instance enters the frame
    void OnOwned(int frame, Script script);  // not on a blend target
    void Defer(int frame, Script effect);    // owned, and run in the next step if the giant is still there

    void AnySound(int frame, std::string sound);
    void OwnedSound(int frame, std::string sound);
    void BlendCue(std::string_view label, std::string sound);  // once, as the blend towards the label begins

    // ---- For owned scripts

    gGiant& Giant() const;
    vrMovie& Visible() const;

    // A point of the visible clip, or of one of its parts, in the world.
    Vec2 At(Vec2 point) const;
    Vec2 At(std::string_view part, Vec2 point) const;

    // Both only on open ground. The second goes straight down.
    void Dust(const std::string& emitter, Vec2 worldPoint, int layer = LAYER_OBJECT) const;
    void Shower(const std::string& emitter, Vec2 worldPoint, int layer = LAYER_FOREGROUND) const;

    void Footstep(const std::string& emitter, std::initializer_list<Vec2> worldPoints) const;

    // Hurts and throws the other side's units in the box of an area marker. The flags are gUnit's.
    void MeleeAreaAttack(std::string_view area, Vec2 throwForce, int flags) const;

    // The giant stops carrying anybody, and the ground shakes. The second also raises dust at a point of the
    // clip.
    void Collapse() const;
    void Collapse(Vec2 dustPoint) const;
    // The same, but those who are on it stay there for now.
    void HitGround(Vec2 dustPoint) const;

private:
    std::map<int, std::vector<Script>> m_frameScripts;
};
