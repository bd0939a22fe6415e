/*
 * Flies a unit's one projectile from launch to impact. CreateProjectile places the sprite and
 * picks a target and an arc, UpdateProjectile steers it step by step after the moving target, and
 * LandProjectile deals the damage and hides it. The sprite is reused, and having a parent is what
 * marks it as flying. The unit must have a projectile sprite before any of these but
 * IsProjectileFlying is called.
 */
#include <algorithm>

#include "core/IGame.h"
#include "core/gUtil.h"
#include "krenn/kMath.h"
#include "units/gUnit.h"

namespace {

// A shot leaves above the straight line, the more steeply the farther it has to go.
constexpr double STEEPEST_ARC = 45;
constexpr double STEEPEST_ARC_DISTANCE = 200;

constexpr double HIT_RADIUS = 10;
constexpr double SPLASH_SIZE = 50;

}  // namespace

bool gUnit::IsProjectileFlying() const {
    return m_projectile && m_projectile->Parent();
}

void gUnit::CreateProjectile(gUnit& target) {
    Vec2 offset = m_curUnitDesc->ProjectileOffset;
    offset.x *= m_movie->scaleX;
    if (const DisplayObject* muzzle = m_movie->FindChild("muzzle")) {
        // The matrix also adds the muzzle's position; taking that off leaves just its rotation and
        // scale acting on the offset.
        offset = muzzle->GetMatrix().Apply(offset) - muzzle->Position();
    }
    m_projectile->SetPosition(GetWorldPos() + offset);
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_projectile);

    m_projTarget = &target;
    m_projTargetPos = GetAimPoint(target);
    const Vec2 line = m_projTargetPos - m_projectile->Position();
    // A target 100 away gives an arc of 22.5 degrees, and from 200 on it stays at 45.
    const double arc = std::min(STEEPEST_ARC, line.Length() / STEEPEST_ARC_DISTANCE * STEEPEST_ARC);
    // With y growing downwards, a negative turn lifts a shot to the right and a positive one lifts
    // a shot to the left. Magic flies straight.
    m_projOffset = m_curUnitDesc->AttackType == ATTACK_MAGIC ? 0 : line.x < 0 ? arc : -arc;
    StartAttackCooldown();
}

// Cannons aim at the feet.
Vec2 gUnit::GetAimPoint(gUnit& target) const {
    return IsSiege() && !target.AsGiant() ? target.GetFeet() : target.GetProjectileTargetingPos();
}

void gUnit::UpdateProjectile() {
    // When the target is flagged for deletion, the shot goes on to the nearest point of the edge
    // it stood on, or to the last aim point if it had no footing. The pointer is then dropped, so
    // nobody is hit directly.
    if (m_projTarget && m_projTarget->bDelete) {
        if (m_projTarget->HasFooting()) {
            m_projTargetPos =
                m_projTarget->GetCurEdge()->GetClosestPoint(m_projTargetPos.x, m_projTargetPos.y);
        }
        m_projTarget = nullptr;
    } else if (m_projTarget) {
        m_projTargetPos = GetAimPoint(*m_projTarget);
    }

    // The arc shrinks towards zero by at most ARROW_TURNSPEED a step, bending the path back onto
    // the line to the target.
    m_projOffset -= std::clamp(m_projOffset, -ARROW_TURNSPEED, ARROW_TURNSPEED);
    const Vec2 line = m_projTargetPos - m_projectile->Position();
    const double heading = line.Angle() + kMath::DegToRad(m_projOffset);
    m_projectile->SetPosition(m_projectile->Position() +
                              Vec2::FromAngle(heading) * m_curUnitDesc->ProjectileSpeed);
    m_projectile->SetRotation(kMath::RadToDeg(heading));

    if (m_projectile->Position().SqDistance(m_projTargetPos) <= kMath::Squared(HIT_RADIUS)) LandProjectile();
}

void gUnit::LandProjectile() {
    // Read on impact, so modifiers gained or lost during the flight count.
    const int damage = m_curUnitDesc->AttackDamage;
    if (IsSiege()) {
        gUtil::CreateExplosion(m_projectile->x, m_projectile->y);
        DamageArea(Rect::Around(m_projectile->Position(), SPLASH_SIZE, SPLASH_SIZE), damage,
                   IGame::GetOpposingParty(m_party), ATTACK_SIEGE);
    } else if (m_projTarget && !m_projTarget->IsDead()) {
        m_projTarget->ApplyDamage(damage, GetHitType());
        // Checked again because the hit may have killed the target; only survivors get the
        // ailment.
        if (!m_projTarget->IsDead()) ApplyAttackAilment(*m_projTarget);
        gUtil::AcvDeathOnAirIncrement(m_projTarget);
    }
    HideProjectile();
}

void gUnit::HideProjectile() {
    m_projectile->RemoveFromParent();
    m_projTarget = nullptr;
}
