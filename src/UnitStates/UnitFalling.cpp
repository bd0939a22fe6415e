/*
 * Drops a unit onto the ground below it, hurts it by the height fallen and keeps it lying for a
 * while. OnBegin picks the ground edge and attaches the unit to it before the fall starts, Drop
 * moves the unit down step by step, and Land settles it. If the ground edge is cleared in mid-air,
 * the state begins again to look for another.
 */
#include "UnitStates/UnitFalling.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "units/UnitEffects.h"
#include "world/gPathMgr.h"

namespace {

constexpr double TURN_RATE = 1;  // degrees a step
constexpr double LYING_SECONDS = 2;

}  // namespace

void UnitFalling::OnBegin() {
    gUnit& unit = Unit();
    const Vec2 position = unit.GetWorldPos();
    const gLimb* limb = unit._bAttached ? unit.GetLimb() : nullptr;
    // A unit on a giant takes its room from the edge the giant stands on, since its own edge
    // belongs to the limb.
    gPathEdge* mapEdge = limb ? limb->m_Owner->GetCurEdge() : unit.GetCurEdge();
    const int room = mapEdge ? mapEdge->Room : 0;

    m_groundEdge = IGame::Game()->GetPathMgr()->GetGroundBelow(
        position.x, position.y, [room](const gPathEdge& edge) { return edge.Room == room; });
    // With no ground below in the same room, the edge it was on will do if it still exists.
    // Failing that the unit is deleted, and the null edge keeps Update idle until then.
    if (!m_groundEdge && mapEdge && !mapEdge->IsCleared()) m_groundEdge = mapEdge;
    if (!m_groundEdge) {
        unit.bDelete = true;
        return;
    }

    if (!unit.HasStateFlag(UNITSTATE_LOCKDEPTH)) {
        Movie().Depth =
            limb ? limb->m_Owner->GetMovie()->Depth + 1 : m_groundEdge->GetYAt(position.x) + unit._offset;
    }
    m_bLanded = false;
    unit.DetachFromLimb();
    unit.AttachToPathEdge(m_groundEdge, position.x, position.y);
    // If the parachute opens, nothing of the free fall below is set up.
    if (unit.OpenParachute(m_groundEdge->GetClosestPoint(position.x, position.y).y)) return;

    Movie().SetRotation(0);
    Halt();
    unit.SetStateFlags(UNITSTATE_LOCKDEPTH);
    m_turnRate = EitherWay(TURN_RATE);
    m_fallSpeed = 0;
    m_fallStart = position.y;
}

void UnitFalling::OnEnd() {
    // A fall cut short leaves the clip turned; after a landing Land has already straightened it.
    if (!m_bLanded) Movie().SetRotation(0);
    Unit().ClearStateFlags(UNITSTATE_LOCKDEPTH);
}

void UnitFalling::Update() {
    if (!m_groundEdge) return;
    if (m_bLanded) {
        if (CountDown(m_timer)) Finish();
    } else if (m_groundEdge->IsCleared()) {
        BeginAgain();
    } else {
        Drop();
    }
}

void UnitFalling::Drop() {
    // The unit moves before it gains speed, so the steps grow as 0, 1, 2 times GRAVITY_ACCEL until
    // GRAVITY caps them.
    const Vec2 position = Unit().GetWorldPos() + Vec2{0, m_fallSpeed};
    Unit().SetPosition(position.x, position.y);
    Movie().SetRotation(Movie().Rotation() + m_turnRate);
    m_fallSpeed = std::min(m_fallSpeed + GRAVITY_ACCEL, GRAVITY);

    const double groundY = m_groundEdge->GetClosestPoint(position.x, position.y).y;
    if (position.y >= groundY) Land(groundY);
}

void UnitFalling::Land(double groundY) {
    gUnit& unit = Unit();
    unit.ClearStateFlags(UNITSTATE_LOCKDEPTH);
    Movie().SetRotation(0);
    if (m_groundEdge->IsLimbEdge() && unit.GetLimb()) unit.HoldOnTo(*unit.GetLimb());

    // Height runs from the start of the fall to the ground line, not to the unit's last position,
    // which may have overshot it.
    const double height = groundY - m_fallStart;
    unit.ApplyDamage(UnitEffects::FallDamage(height), ATTACK_MELEE);
    unit.GotoAnim(ANIM_DEAD_END);
    UnitEffects::PlayBodyFall(height);
    m_bLanded = true;
    m_timer = LYING_SECONDS;
    // The dead don't wait out the time on the ground.
    if (unit.IsDead()) Finish();
}
