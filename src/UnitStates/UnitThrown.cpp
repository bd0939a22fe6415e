/*
 * Carries a thrown unit through the air one step at a time. OnBegin takes it off its limb and puts
 * it on the ground edge below, then Fly applies push and gravity, switches to other ground on the
 * way, and handles impact and sliding until m_bLanded starts the rest. If the ground edge is
 * cleared in flight, the state begins again. SetForce has to come before the start, because
 * OnBegin leaves the push as it is.
 */
#include "UnitStates/UnitThrown.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gGame.h"
#include "units/UnitEffects.h"
#include "units/gUnit.h"
#include "world/gPathMgr.h"

namespace {

constexpr double TUMBLE_PER_FORCE = 2;  // degrees a step
constexpr double SLIDING_FORCE = 2;     // a weaker push no longer moves a unit over the ground
constexpr double LYING_SECONDS = 1;

}  // namespace

void UnitThrown::SetForce(const ThrowForce& push) {
    m_force = push.Force;
    m_damping = push.Damping;
    StartFlight();
}

void UnitThrown::StartFlight() {
    m_bLanded = m_bOnGround = false;
    m_fallStart.reset();
    m_gravity = 0;
}

void UnitThrown::OnBegin() {
    gUnit& unit = Unit();
    const Vec2 position = unit.GetWorldPos();
    unit.StopAnim();
    unit.DetachFromLimb();
    Movie().SetRotation(0);
    Halt();
    StartFlight();

    gPathEdge* mapEdge = unit.GetCurMapEdge();
    m_groundEdge = FindGround(position);
    if (!m_groundEdge && mapEdge && !mapEdge->IsCleared()) m_groundEdge = mapEdge;
    // Without any ground the unit is marked for deletion, and the null m_groundEdge keeps Update
    // from flying it in the meantime.
    if (!m_groundEdge) {
        unit.bDelete = true;
        return;
    }
    unit.AttachToPathEdge(m_groundEdge, position.x, position.y);

    // mapEdge cannot be null here, since both ways of finding the ground need it. A depth that is
    // already locked keeps its present distance from the edge, so a new throw causes no jump.
    if (unit.HasStateFlag(UNITSTATE_LOCKDEPTH) && !mapEdge->IsCleared()) {
        m_depthOffset = Movie().Depth - mapEdge->GetYAt(position.x);
    } else {
        m_depthOffset = unit._offset;
        unit.SetStateFlags(UNITSTATE_LOCKDEPTH);
    }
}

// A flight that is cut short must not leave the unit askew, or at a frozen depth.
void UnitThrown::OnEnd() {
    if (m_bLanded) return;
    Movie().SetRotation(0);
    Unit().ClearStateFlags(UNITSTATE_LOCKDEPTH);
}

void UnitThrown::Update() {
    if (!m_groundEdge) return;
    if (m_bLanded) {
        if (CountDown(m_timer)) Finish();
    } else if (m_groundEdge->IsCleared()) {
        BeginAgain();
    } else {
        Fly();
    }
}

// A unit thrown indoors lands indoors, and one thrown in the open lands in the open.
gPathEdge* UnitThrown::FindGround(Vec2 from) const {
    const gPathEdge* mapEdge = Unit().GetCurMapEdge();
    if (!mapEdge) return nullptr;
    const bool bOutside = mapEdge->Room > ROOM_INSIDE;
    const bool bClimber = Unit().GetParty() == PARTY_PLAYER;
    return IGame::Game()->GetPathMgr()->GetGroundBelow(
        from.x, from.y - GROUND_WIDTH - Unit().GetGroundY(), [bOutside, bClimber](const gPathEdge& edge) {
            return (edge.Room > ROOM_INSIDE) == bOutside && (bClimber || !edge.IsLimbEdge());
        });
}

void UnitThrown::Fly() {
    gUnit& unit = Unit();
    const Vec2 from = unit.GetPosition();
    const double speedDown = m_force.y + m_gravity;
    Vec2 next = from + Vec2{m_force.x, speedDown};
    // The drop is measured from the first downward step, so the rise before it adds no damage.
    if (speedDown > 0 && !m_fallStart) m_fallStart = next.y;

    if (m_force.x != 0) {
        gPathEdge* below = FindGround({next.x, from.y});
        if (below && from.y <= below->GetYAt(from.x)) {
            m_groundEdge = below;
            unit.SetCurEdge(below);
            if (unit.OpenParachute(below->GetClosestPoint(next.x, next.y).y)) return;
        }
        const double end1 = m_groundEdge->Node1->GetWorldPosition().x;
        const double end2 = m_groundEdge->Node2->GetWorldPosition().x;
        next.x = std::clamp(next.x, std::min(end1, end2), std::max(end1, end2));
    }

    const double groundY = m_groundEdge->GetClosestPoint(next.x, next.y).y;
    // With ground at 300 and a ground offset of 20, a walker comes to rest at 280 and a flyer at
    // 300.
    const double restY = groundY - (unit.IsFlying() ? 0 : unit.GetGroundY());
    Movie().Depth = groundY + m_depthOffset;
    if (next.y >= restY && speedDown >= 0) {
        // Sliding on keeps m_bOnGround set, so one impact does its damage once.
        if (!m_bOnGround) HitGround(next.y);
        if (Finished()) return;  // dying on a ladder has turned the throw into a fall
        unit.ClearStateFlags(UNITSTATE_LOCKDEPTH);
        next.y = restY;
        m_bOnGround = true;
        UnitEffects::PlayBodyFall(FallHeight(restY));
    } else {
        Movie().SetRotation(Movie().Rotation() + TUMBLE_PER_FORCE * m_force.Length());
        m_bOnGround = false;
    }
    unit.SetPosition(next.x, next.y);

    m_gravity = std::min(m_gravity + GRAVITY_ACCEL, GRAVITY);
    m_force *= m_damping;
    // A sideways push of 8 with damping 0.5 shrinks to 4 and then to 2, which ends the slide on
    // the second step, provided nothing lifts the unit.
    if (m_bOnGround && std::abs(m_force.x) <= SLIDING_FORCE && m_force.y + m_gravity >= 0) {
        m_bLanded = true;
        m_timer = LYING_SECONDS;
        if (m_groundEdge->IsLimbEdge()) unit.HoldOnTo(*unit.GetLimb());
    }
}

void UnitThrown::HitGround(double y) {
    gUnit& unit = Unit();
    if (!unit.IsFlying() && unit.GetCurrentAnim() != ANIM_DEAD_END) unit.GotoAnim(ANIM_DEAD_END);
    Movie().SetRotation(0);

    const int damage = UnitEffects::FallDamage(FallHeight(y));
    if (damage == 0 || unit.IsDead()) return;
    unit.ApplyDamage(damage, ATTACK_MELEE);
    // Units that were dead before the impact have returned above, so the deed counts only for one
    // killed by this fall.
    if (unit.IsDead()) UnitEffects::CountDeed(ACV_WHATGOESUP);
}
