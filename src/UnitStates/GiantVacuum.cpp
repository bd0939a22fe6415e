/*
 * Pulls the units in an area to the tip of a trunk, holds them there and throws them out at
 * intervals. Update walks through the phases in order, and the clip's labels, rather than the
 * timers, decide when most of them change. m_units holds whoever is caught: CatchUnits locks and
 * adds them, ThrowFirstUnit releases them one at a time, and OnEnd lets go of the rest. InitVacuum
 * must come first, since OnBegin searches the area at once.
 */
#include "UnitStates/GiantVacuum.h"

#include <algorithm>
#include <utility>

#include "core/Emitters.h"
#include "giants/gGiant.h"
#include "krenn/kUtil.h"
#include "units/gUnitMgr.h"

namespace {

constexpr const char* ANIM_SUCK = "vacuum";
constexpr const char* ANIM_SUCK_END = "vacuum_suck_end";
constexpr const char* ANIM_BLOW = "vacuum_blow";
constexpr const char* ANIM_BLOW_END = "vacuum_blow_end";
constexpr const char* ANIM_VACUUM_END = "vacuum_end";

constexpr double SPIN = 5;  // degrees a step
constexpr double THROW_SPEED = 6;
constexpr double THROW_DAMPING = 0.98;

}  // namespace

void GiantVacuum::InitVacuum(const Rect& area, const DisplayObject& tip) {
    m_area = area;
    // Keeps a pointer, not a copy, so the tip must outlive the state.
    m_suctionTip = &tip;
}

void GiantVacuum::OnBegin() {
    CatchUnits();
    m_state = Phase::Suck;
    // The lengths come from the distance between two labels, so they follow the clip if its frames
    // are moved.
    m_suckDuration = (Movie().FrameOf(ANIM_SUCK_END) - Movie().FrameOf(ANIM_SUCK)) * SEC_PER_FRAME;
    m_blowDuration = (Movie().FrameOf(ANIM_BLOW_END) - Movie().FrameOf(ANIM_BLOW)) * SEC_PER_FRAME;
    m_timer = 0;
}

void GiantVacuum::CatchUnits() {
    IGame::Game()->GetUnitMgr()->QueryAABB(m_area, [this](gUnit& unit) {
        // Leaves out units already marked for deletion, scenery and the giant's own side. Ranged
        // units in a tower are spared just below.
        if (unit.bDelete || unit.IsEnvironment() || unit.GetParty() == Unit().GetParty()) return;
        if (unit.IsRangedGarrison()) return;

        unit.SendMessage(MSG_LOCKUNIT);
        m_units.push_back(&unit);
        if (unit.IsClimbingGiant()) unit.DetachFromLimb();
    });
}

void GiantVacuum::Update() {
    switch (m_state) {
    case Phase::Suck: Suck(); break;
    case Phase::WaitForBlow:
        if (Unit().GetCurrentAnim() == ANIM_BLOW) StartBlowing();
        break;
    case Phase::Blow: Blow(); break;
    case Phase::WaitForEnd:
        if (Unit().GetCurrentAnim() == ANIM_VACUUM_END) {
            m_interpolate.SetTarget(ANIM_WALK);
            SetChild(&m_interpolate);
            // Leaving WaitForEnd at once keeps the blend from being set again on the next step.
            m_state = Phase::BlendBack;
        }
        break;
    case Phase::BlendBack: break;
    }
    UnitState::Update();
}

void GiantVacuum::Suck() {
    m_timer = std::min(m_timer + Time::fixedDeltaTime, m_suckDuration);
    // Dividing the way left by the steps left brings the units in on time even though the tip
    // moves: with 10 steps left a unit covers a tenth, on the next step a ninth. The minimum of 1
    // prevents a division by zero and keeps units on the tip if the label comes late.
    const double stepsLeft = std::max((m_suckDuration - m_timer) * FPS, 1.0);
    const Vec2 tip = TipPosition();

    DropDeletedUnits();
    for (gUnit* unit : m_units) {
        const Vec2 move = (tip - unit->GetPosition()) / stepsLeft;
        const Vec2 next = unit->GetPosition() + move;
        unit->SetPosition(next.x, next.y);
        unit->GetMovie()->SetRotation(unit->GetMovie()->Rotation() + (move.x < 0 ? SPIN : -SPIN));
    }

    if (Unit().GetCurrentAnim() == ANIM_SUCK_END) {
        m_state = Phase::WaitForBlow;
        // Shares the blowing time out among the units: 2 seconds for 4 units makes 0.5 seconds
        // each. An empty catch gets 0, as there is nothing to divide by.
        m_unitsBlownPerSec = m_units.empty() ? 0 : m_blowDuration / static_cast<double>(m_units.size());
        m_timer = m_unitsBlownPerSec;
    }
}

void GiantVacuum::StartBlowing() {
    // The phase changes before the check for open ground, so away from it the units are still
    // thrown, just without steam.
    m_state = Phase::Blow;
    if (!Unit().AsGiant()->IsOnOpenGround()) return;
    m_emitter = StartEmitter("SteamBurst", TipPosition(), 0);
    m_emitter->Direction = TipDirection();
}

void GiantVacuum::Blow() {
    m_timer -= Time::fixedDeltaTime;
    if (m_timer <= 0) {
        ThrowFirstUnit();
        // Starts a full interval again, so at most one unit leaves in a step.
        m_timer = m_unitsBlownPerSec;
    }

    if (m_emitter && m_emitter->Time <= 0) m_emitter.reset();
    if (m_emitter) {
        m_emitter->Position = TipPosition();
        m_emitter->Direction = TipDirection();
    }

    // A crowd takes longer to blow out than the animation allows for.
    const std::string& label = Unit().GetCurrentAnim();
    // Both labels count, because the clip may have run past the end of the blow while units were
    // still being thrown.
    if (m_units.empty() && (label == ANIM_BLOW_END || label == ANIM_VACUUM_END)) m_state = Phase::WaitForEnd;
}

void GiantVacuum::ThrowFirstUnit() {
    DropDeletedUnits();
    if (m_units.empty()) return;

    const Vec2 tip = TipPosition();
    // Everyone still held is brought to where the tip is now, so that the next one leaves from the
    // trunk's current place.
    for (gUnit* unit : m_units) unit->SetPosition(tip.x, tip.y);

    gUnit* first = m_units.front();
    m_units.erase(m_units.begin());
    first->SendMessage(MSG_UNLOCKUNIT);
    first->SendMessage(MSG_THROWUNIT, ThrowForce{TipDirection() * THROW_SPEED, THROW_DAMPING});
}

void GiantVacuum::OnChildFinished(AIState* child) {
    UnitState::OnChildFinished(child);
    // The blend back is the one child that this state sets, so its end is the end of the whole
    // move.
    Finish();
}

void GiantVacuum::OnEnd() {
    UnitState::OnEnd();
    DropDeletedUnits();
    // Empties the list before the messages go out, so nothing that they set off finds these units
    // still held, and the next run starts with none.
    for (gUnit* unit : std::exchange(m_units, {})) {
        unit->SendMessage(MSG_UNLOCKUNIT);
        unit->SendMessage(MSG_FALL);
    }
    m_emitter.reset();
}

void GiantVacuum::DropDeletedUnits() {
    // Goes backwards, so that a removal disturbs only places that have already been checked.
    for (std::size_t i = m_units.size(); i-- > 0;) {
        if (m_units[i]->bDelete) kUtil::RemoveUnordered(m_units, i);
    }
}

Vec2 GiantVacuum::TipPosition() const {
    return Unit().AsGiant()->GetWorldMatrix(*m_suctionTip).Origin();
}

Vec2 GiantVacuum::TipDirection() const {
    const Matrix tip = Unit().AsGiant()->GetWorldMatrix(*m_suctionTip);
    // Normalized, so that the scale of the tip does not change the speed of a throw.
    return Vec2{tip.a, tip.b}.Normalized();
}
