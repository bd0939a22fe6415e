/*
 * Swings a hanging unit step by step. Update picks one of three courses from the tilt and the
 * swing speed: let go, settle or swing on. HangingState and ClimbState shift the clip as the pose
 * changes, and OnEnd goes back to the climbing pose if the unit still hangs.
 */
#include "UnitStates/UnitSwing.h"

#include <algorithm>

#include "krenn/kMath.h"
#include "units/gUnit.h"

namespace {

// Degrees, and degrees a step.
constexpr double LET_GO_TILT = 70;
constexpr double LET_GO_SPEED = 15;
constexpr double SETTLED_TILT = 15;
constexpr double SETTLED_SPEED = 5;
constexpr double MAX_SPEED = 17;

constexpr double STIFFNESS = 0.03;
constexpr double SETTLE_SECONDS = 1;

}  // namespace

void UnitSwing::OnBegin() {
    m_swingSpeed = 0;
    m_settleTimer = SETTLE_SECONDS;
    Halt();
    HangingState();
}

void UnitSwing::OnEnd() {
    if (Unit().GetCurrentAnim() == ANIM_HANGING) ClimbState();
}

void UnitSwing::Update() {
    gUnit& unit = Unit();
    const double tilt = unit.GetTilt();
    const std::string& pose = unit.GetCurrentAnim();

    if ((unit._bAttached && !unit.HasGrip()) || std::abs(tilt) >= LET_GO_TILT ||
        std::abs(m_swingSpeed) >= LET_GO_SPEED) {
        unit.SendMessage(MSG_FALL);
    } else if (std::abs(tilt) < SETTLED_TILT && std::abs(m_swingSpeed) <= SETTLED_SPEED) {
        m_swingSpeed = 0;
        Movie().SetRotation(Movie().Rotation() - tilt);
        if (pose != ANIM_CLIMB && pose != ANIM_CLIMB_END) ClimbState();
        if (CountDown(m_settleTimer)) Finish();
    } else {
        if (pose != ANIM_HANGING) HangingState();
        // The pull works against the tilt: at 40 degrees and no speed, the step adds -1.2 degrees.
        // The cap lies above LET_GO_SPEED, so it does not keep a fast swing from ending in a fall.
        m_swingSpeed = std::clamp(m_swingSpeed - tilt * STIFFNESS, -MAX_SPEED, MAX_SPEED);
        Movie().SetRotation(Movie().Rotation() + m_swingSpeed);
        m_swingSpeed *= ROTATION_DAMPING;
        // Any step outside the settled range starts the second of stillness over.
        m_settleTimer = SETTLE_SECONDS;
    }
}

// The hanging pose is drawn about the hands, the others about the middle of the body.
Vec2 UnitSwing::GripOffset() const {
    return Vec2{0, -Movie().LocalBounds().height / 2}.RotatedRad(kMath::DegToRad(Unit().GetTilt()));
}

void UnitSwing::HangingState() {
    Movie().SetPosition(Movie().Position() + GripOffset());
    Unit().GotoAnim(ANIM_HANGING);
}

void UnitSwing::ClimbState() {
    Movie().SetPosition(Movie().Position() - GripOffset());
    Unit().PlayAnim(ANIM_CLIMB);
}
