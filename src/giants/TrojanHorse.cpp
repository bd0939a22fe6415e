/*
 * Runs a giant that only marches: on each update UpdateTHorse rolls the wheels by the distance
 * covered and, while the horse lives, LeanOnto eases its tilt towards the slope of the road. Death
 * is driven by frames. At frame 87 Wreck swaps the whole torso for the broken one and the crew is
 * spawned, and at frame 90 the giant gives up its path link and is marked for deletion.
 * WaitForCrew holds off the end of the game both at the killing blow and at the wreck.
 */
#include <algorithm>
#include <cmath>

#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/GiantClip.h"
#include "giants/GiantEvents.h"
#include "giants/gGiant.h"
#include "krenn/kMath.h"
#include "krenn/kUtil.h"
#include "platform/display/Library.h"
#include "world/gEnemyMgr.h"
#include "world/gPathEdge.h"

namespace {

constexpr const char* WHEELS[] = {"wheel_f", "wheel_b"};
// A wheel turns full circle in 60 pixels.
constexpr double WHEEL_DEGREES_PER_PIXEL = 6;
constexpr double MAX_TILT = 20;
constexpr double TILT_SPEED = 0.2;  // degrees a step
constexpr double TIME_FOR_CREW_TO_LAND = 6;

void WaitForCrew() {
    IGame::Game()->GetEnemyMgr()->DelayEndGame(TIME_FOR_CREW_TO_LAND);
}

// A wooden horse on a cart, climbed by either leg to the furnace in its flank. It never attacks, but its crew
// drops out of the wreck.
class TrojanHorse : public GiantClip {
public:
    explicit TrojanHorse(const ClipDef& definition) : GiantClip(definition) {
        DescribeBody();
        for (const char* wheel : WHEELS) Child<Clip>(wheel).bSyncAnim = false;
        UpdateCb = [this] { UpdateTHorse(); };

        // The wreck comes a second after the killing blow, and the battle must not be won in between.
        OnOwned(FrameOf(ANIM_WALK), [this] { Giant().DeathCb = WaitForCrew; });

        AnySound(2, "heavy_whirl");
        for (const int frame : {12, 60}) AnySound(frame, "heavy_clunk");
        for (const int frame : {32, 74}) AnySound(frame, "rattle");
        for (const int frame : {38, 70}) AnySound(frame, "clunk");

        BlendCue(ANIM_DEAD, "clunk");
        OnOwned(87, [this] { Wreck(); });
        Defer(87, [this] { gUtil::SpawnTrojanHorseUnits(Giant()); });
        AnySound(88, "trojanhorse_shaking");
        OnOwned(90, [this] {
            Giant()._bDeleteSoon = true;
            Giant().DisablePathLink();
        });
        AnySound(107, "trojanhorse_explode");
        OnOwned(116, [this] {
            IGame::Game()->ShakeCamera(1, 15);
            Dust("GolemDeadDust", At({0, 67}), LAYER_FOREGROUND);
        });
    }

private:
    void DescribeBody() {
        AddLimb("torso", NineNodeNet());
        for (const char* limb : {"leg_f", "leg_b", "head"}) AddLimb(limb);
        LimbConnectorEdges = {
            {"leg_f_node2", "torso_node1"}, {"leg_b_node2", "torso_node3"}, {"torso_node7", "head_node1"}};
        // The legs join the torso at node1 and node3 and the head at node7, so climbers from
        // either leg must cross the net to reach this edge.
        WeakPointEdge = {"torso_node8", "torso_node5"};
    }

    void UpdateTHorse() {
        const gGiant& horse = Giant();
        // A mirrored clip shows rotations reversed, so the sign is flipped with the facing. Moving
        // at -0.5 with a negative scaleX gives -0.5 * 6 * -1 = 3 degrees, the same forward roll as
        // at 0.5 unmirrored.
        const double turn = horse.GetVelocity().x * WHEEL_DEGREES_PER_PIXEL * (scaleX < 0 ? -1 : 1);
        for (const char* name : WHEELS) {
            DisplayObject& wheel = Child(name);
            wheel.SetRotation(wheel.Rotation() + turn);
        }
        if (!horse.IsDead() && horse.GetCurEdge()) LeanOnto(horse.GetCurEdge()->PerpendicularAxis);
    }

    void LeanOnto(Vec2 groundNormal) {
        // A zero normal has no direction, so the present tilt is kept.
        if (groundNormal.IsZero()) return;
        // The normal may point to either side of the edge, and both give the same slope: -100
        // degrees becomes -10, while the opposite 80 becomes 170 and then, less 180, also -10.
        double slope = groundNormal.Angle() * 180 / kMath::PI + 90;
        if (slope > 90) slope -= 180;

        // On a turnabout the tilt is mirrored at once, 12 degrees becoming -12. Eased at 0.2 a
        // step, that change would take 120 steps.
        if (curScaleX != scaleX) {
            curScaleX = scaleX;
            SetRotation(-Rotation());
        }
        // A slope of 35 degrees tilts the horse by no more than 20.
        const double target = std::clamp(slope, -MAX_TILT, MAX_TILT);
        SetRotation(Rotation() + kUtil::CalcTurnDeg(Rotation(), target, TILT_SPEED));
    }

    void Wreck() const {
        // Asked for again because part of the delay from the killing blow has run out by now, and
        // the crew is only just being spawned.
        WaitForCrew();
        vrMovie& body = Visible();
        Clip& torso = body.Child<Clip>("torso");
        torso.Child<Clip>("torso").stop();
        torso.visible = false;
        body.Child("torso_destroyed").visible = true;
        body.Child("hatch").visible = true;
    }

    double curScaleX = 1;  // the facing that the present tilt is for
};

const ClipClass<TrojanHorse> registration("TrojanHorse");

}  // namespace
