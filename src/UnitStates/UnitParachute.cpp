/*
 * Brings the unit down to m_target in phases, each run from Update by its own method, which also
 * picks the moment for the next. m_time counts down during the hop and the closing, but up during
 * the opening. The canopy is a separate sprite beside the unit in the same parent; it is created
 * when the hop ends and removed by OnEnd or Destroy.
 */
#include "UnitStates/UnitParachute.h"

#include <algorithm>

#include "engine/SoundMgr.h"
#include "platform/display/Library.h"
#include "units/gUnit.h"

namespace {

constexpr double JUMP_DURATION = 1.3;
// Negative is upward. Gravity cancels the hop's speed after ten steps: -2 + 10 * 0.2 = 0.
constexpr double JUMP_SPEED = -2;
constexpr double JUMP_GRAVITY = 0.2;
constexpr double OPENING_DURATION = 0.5;

// The canopy is a damped pendulum. Speeds are degrees a step.
constexpr double OPENING_SWAY = 5;
constexpr double CLOSING_SWAY = 3;
constexpr double SWAY_STIFFNESS = 0.03;
constexpr double SWAY_DAMPING = 0.95;

}  // namespace

void UnitParachute::OnBegin() {
    m_phase = JUMP_STATE;
    m_time = JUMP_DURATION;
    m_swaySpeed = 0;
    Unit().SetVelocity({(m_target - Unit().GetWorldPos()).Normalized().x, JUMP_SPEED});
    Movie().SetRotation(0);
    Unit().GotoAnim(ANIM_FLY);
}

void UnitParachute::OnEnd() {
    Movie().SetRotation(0);
    RemoveCanopy();
}

void UnitParachute::Destroy() {
    RemoveCanopy();
    UnitState::Destroy();
}

void UnitParachute::Update() {
    switch (m_phase) {
    case JUMP_STATE: return Jump();
    case CHUTEOPENING_STATE: return Open();
    case PARACHUTE_STATE: return Glide();
    case CHUTECLOSING_STATE: return Close();
    }
}

void UnitParachute::Jump() {
    Unit().GetVelocity().y += JUMP_GRAVITY;
    if (!CountDown(m_time)) return;

    m_phase = CHUTEOPENING_STATE;
    m_time = 0;
    MoveTo(m_target, PARACHUTE_SPEED);
    m_swaySpeed = EitherWay(OPENING_SWAY);
    SoundMgr::GetInstance().PlaySound("parachute");

    m_canopy = Library::Create("sprParachute");
    m_canopy->SetPosition(Unit().GetWorldPos());
    ScaleCanopy(0);
    Sprite& parent = *Movie().Parent();
    // Inserted at the unit's own index, so that the canopy is drawn behind it.
    parent.AddChildAt(m_canopy, parent.ChildIndex(Movie()));
}

void UnitParachute::Open() {
    m_time = std::min(m_time + Time::fixedDeltaTime, OPENING_DURATION);
    if (m_time == OPENING_DURATION) m_phase = PARACHUTE_STATE;
    ScaleCanopy(m_time / OPENING_DURATION);
    Sway();
}

void UnitParachute::Glide() {
    Sway();
    const Vec2 position = Unit().GetWorldPos();
    // Being below the target also ends the glide, so a unit that misses the point sideways does
    // not sink for ever.
    if (position.y > m_target.y || position.SqDistance(m_target) <= MOVEMENT_PRECISIONSQ) {
        Halt();
        Movie().SetRotation(0);
        m_phase = CHUTECLOSING_STATE;
        m_time = CHUTECLOSE_DURATION;
        m_swaySpeed = EitherWay(CLOSING_SWAY);
        Unit().GotoAnim(ANIM_WALK);
    } else if (Unit().HavePassedPoint(m_target.x, m_target.y)) {
        MoveTo(m_target, PARACHUTE_SPEED);
    }
}

void UnitParachute::Close() {
    if (CountDown(m_time)) Finish();
    // The countdown can pass zero, and a negative scale would turn the canopy over.
    ScaleCanopy(std::max(m_time, 0.0) / CHUTECLOSE_DURATION);
    m_canopy->SetRotation(m_canopy->Rotation() + m_swaySpeed);
}

void UnitParachute::Sway() {
    m_canopy->SetPosition(Unit().GetWorldPos());
    m_canopy->SetRotation(m_canopy->Rotation() + m_swaySpeed);
    Movie().SetRotation(m_canopy->Rotation());
    // The pull grows with the angle, and damping then takes a twentieth: at 10 degrees and speed
    // 5, the next speed is (5 - 0.3) * 0.95 = 4.465.
    m_swaySpeed = (m_swaySpeed - m_canopy->Rotation() * SWAY_STIFFNESS) * SWAY_DAMPING;
}

void UnitParachute::ScaleCanopy(double scale) {
    m_canopy->scaleX = scale * Movie().scaleX;
    m_canopy->scaleY = scale;
}

void UnitParachute::RemoveCanopy() {
    // There is no canopy yet if the hop was cut short, and none left if this has already run.
    if (m_canopy) m_canopy->RemoveFromParent();
    m_canopy.reset();
}
