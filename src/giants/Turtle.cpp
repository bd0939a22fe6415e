/*
 * Sets up a walking fort whose legs, shell and keep form one climbing net, and ties its attacks to
 * animation frames. OnUpdate offers it a chance to hide every 15 seconds, and CanHide decides
 * whether the attack message is sent. The hide animation then closes the legs, head and neck to
 * climbers at frame 99, calls Drop at 124 and opens them again at 257. Eat belongs to a separate
 * attack, which OnUpdate does not start.
 */
#include "UnitStates/GiantAttackUnit.h"
#include "UnitStates/UnitFollowWaypoint.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/GiantClip.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "platform/Random.h"
#include "platform/display/Library.h"
#include "units/gUnitMgr.h"
#include "world/gMap.h"
#include "world/gPathEdge.h"

namespace {

constexpr const char* HIDE = "hide";
constexpr double HIDE_INTERVAL = 15;
constexpr double SHAKE_OFF_CHANCE = 0.7;

// Edges included.
bool Holds(const Rect& box, Vec2 point) {
    return point.x >= box.x && point.x <= box.Right() && point.y >= box.y && point.y <= box.Bottom();
}

// A tortoise with a fort on its back, climbed by its legs and shell to the beacon on the keep. It swallows
// soldiers whole, and every so often pulls in its legs and lets the shell drop.
class Turtle : public GiantClip {
public:
    explicit Turtle(const ClipDef& definition) : GiantClip(definition) {
        DescribeBody();
        AttackDescs = {HIDE};
        UpdateCb = [this] { OnUpdate(); };

        OnOwned(45, [this] { Footstep("MammothStepDust", {At({-45, 65}), At({35, 37})}); });
        OnOwned(88, [this] { Footstep("MammothStepDust", {At({74, 58}), At({-81, 43})}); });

        BlendCue(HIDE, "turtle_growl2");
        // Must be paired with the call at frame 257, which is what makes these limbs climbable
        // again.
        OnOwned(99, [this] { LetSoftPartsBeClimbed(false); });
        OwnedSound(119, "giant_stomp");
        Defer(124, [this] { Drop(); });
        OnOwned(257, [this] { LetSoftPartsBeClimbed(true); });

        BlendCue(ANIM_DEAD, "turtle_death");
        OnOwned(294, [this] { Collapse({14, 48}); });
        OwnedSound(294, "dragon_fall");

        BlendCue("eat", "turtle_growl");
        Defer(318, [this] { Eat(); });
        OwnedSound(318, "turtle_bite");
    }

private:
    void DescribeBody() {
        for (const char* limb : {"head", "neck"}) AddLimb(limb);
        for (const char* limb : {"shell", "fort"}) AddLimb(limb, NineNodeNet());
        AddLimb("shell_bot", {{"node1", "node3"}, {"node2", "node1"}, {"node2", "node3"}});
        for (const char* limb : {"shin_f_bot", "thigh_f_top", "shin_f_top", "thigh_b_top", "shin_b_top"})
            AddLimb(limb);
        // One front leg leads to the underside of the shell and two others to its top. Both parts
        // of the shell are joined to each other, and nodes 7 to 9 of the top lead on to the fort,
        // where the weak point is.
        LimbConnectorEdges = {
            {"shin_f_bot_node2", "shell_bot_node1"}, {"shin_f_top_node2", "thigh_f_top_node1"},
            {"shell_bot_node3", "neck_node1"},       {"shell_bot_node2", "shell_node2"},
            {"shell_bot_node3", "shell_node4"},      {"neck_node2", "head_node1"},
            {"thigh_f_top_node2", "shell_node1"},    {"shin_b_top_node2", "thigh_b_top_node1"},
            {"thigh_b_top_node2", "shell_node3"},    {"shell_node7", "fort_node1"},
            {"shell_node8", "fort_node2"},           {"shell_node9", "fort_node3"}};
        WeakPointEdge = {"fort_node9", "fort_node8"};
    }

    // A chance that it cannot take is lost.
    void OnUpdate() {
        hideTimer -= Time::fixedDeltaTime;
        if (hideTimer > 0) return;
        // Reset before the check, so a refused chance costs another full 15 seconds instead of
        // being tried again at the next step.
        hideTimer = HIDE_INTERVAL;
        if (CanHide()) Giant().SendMessage(MSG_GIANT_ATTACK, std::string(HIDE));
    }

    bool CanHide() const {
        const gGiant& turtle = Giant();
        if (turtle.IsDead() || !turtle.IsAttackReady() || turtle.IsInState<GiantAttackUnit>()) return false;
        // Null for any state but following a route, so it does not hide while doing something
        // else.
        if (!dynamic_cast<UnitFollowWaypoint*>(turtle.GetRootState().GetChild())) return false;

        const Rect& map = IGame::Game()->GetMap()->GetBounds();
        const Rect body = ParentBounds();
        // Two opposite corners are enough: if both lie within the map, so does the whole box.
        return Holds(map, body.TopLeft()) && Holds(map, {body.Right(), body.Bottom()});
    }

    void LetSoftPartsBeClimbed(bool bClimbable) const {
        for (const char* limb :
             {"shin_f_bot", "thigh_f_top", "shin_f_top", "thigh_b_top", "shin_b_top", "head", "neck"}) {
            // The names must match limbs added in DescribeBody, since the result is used without a
            // test for null.
            Giant().GetLimbByName(limb)->EnableClimb = bClimbable;
        }
    }

    void Drop() const {
        MeleeAreaAttack("shelldrop_area", {3.5, -6}, gUnit::DAMAGE_HERO_DODGE_ON);
        // These are the limbs left open while it hides; the soft ones, closed since frame 99, are
        // not shaken.
        for (const char* limb : {"shell", "fort", "shell_bot"}) DropClimbers(*Giant().GetLimbByName(limb));
        Dust("TurtleDropDust", At({9, 55}));
        IGame::Game()->ShakeCamera(0.5, 10);
    }

    void DropClimbers(const gLimb& limb) const {
        for (gUnit* climber : limb.GetClimbers()) {
            // Climbers of the turtle's own party are never shaken off. Each of the others has a
            // draw of its own, so of ten about seven fall.
            if (climber->GetParty() != Giant().GetParty() && Random::Next() <= SHAKE_OFF_CHANCE) {
                climber->SendMessage(MSG_FALL);
            }
        }
    }

    // Whoever is eaten is simply gone, and leaves no body.
    void Eat() const {
        const gPathEdge* road = Giant().GetCurEdge();
        // Without an edge of its own there is no room to compare with, so nothing is eaten.
        if (!road) return;
        const Rect jaws = Giant().GetAreaBox("eat_area");
        IGame::Game()->GetUnitMgr()->QueryAABB(jaws, [&](gUnit& unit) {
            if (unit.GetParty() != PARTY_PLAYER || unit.IsRangedGarrison()) return;
            const gPathEdge* edge = unit.GetCurMapEdge();
            // The unit must be on an edge in the turtle's room, and its own position must lie in
            // the jaws, so one that the query finds merely overlapping the box is spared. It is
            // only marked here, and still exists while the query runs.
            if (edge && edge->Room == road->Room && Holds(jaws, unit.GetWorldPos())) unit.bDelete = true;
        });
    }

    // Starts full, so the first chance comes after 15 seconds.
    double hideTimer = HIDE_INTERVAL;
};

const ClipClass<Turtle> registration("Turtle");

}  // namespace
