/*
 * Steps a gun through one shot at a time. AttackUnit stores the aim and starts the animation,
 * Update waits for the hit frame and calls Fire, and from then on moves the ball until it bursts.
 * The caller has to call Update each step and ask IsReadyToFire before AttackUnit, which throws
 * while a ball is up.
 */
#include "giants/castle/gCastleCannon.h"

#include <cmath>
#include <stdexcept>

#include "core/IGame.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "giants/gLimb.h"
#include "platform/display/Library.h"
#include "units/gUnit.h"

namespace {

// In pixels and seconds. Every shot rises equally high and so takes equally long, however far it goes.
constexpr double PROJ_GRAVITY = 160;
constexpr double PROJ_GRAVITY_PER_FRAME = PROJ_GRAVITY / FPS;  // of upward speed
constexpr double PROJ_YMAX = 150;
// A body thrown up at v rises v * v / (2 * gravity), so a peak of 150 needs about 219 pixels a
// second. Climb and fall then take about 1.37 seconds each, 2.74 in all.
const double PROJ_V0 = std::sqrt(2 * PROJ_GRAVITY * PROJ_YMAX);
const double PROJ_TCLIMB = PROJ_V0 / PROJ_GRAVITY;
const double PROJ_TFALL = std::sqrt(2 * PROJ_YMAX / PROJ_GRAVITY);
const double PROJ_T = PROJ_TCLIMB + PROJ_TFALL;

constexpr double BLAST_SIZE = 50;

}  // namespace

bool gCastleCannon::IsDead() const {
    return !m_projectile && (!m_unit || m_unit->IsDeadOrDeleted());
}

void gCastleCannon::AttackUnit(const gUnit& target) {
    if (m_projectile)
        throw std::logic_error("A castle cannon was told to fire with its ball still in the air");
    m_tgtPos = target.GetWorldPos();
    m_unit->PlayAnim(ANIM_ATTACK);
}

void gCastleCannon::Update() {
    // The ball comes first, since UpdateProjectile still reads m_unit: a dead gun's pointer is let
    // go here only when no ball is left.
    if (m_projectile) {
        UpdateProjectile();
    } else if (m_unit && m_unit->IsDeadOrDeleted()) {
        m_unit = nullptr;
    } else if (m_unit) {
        FollowAttack();
    }
}

void gCastleCannon::FollowAttack() {
    const gUnitDesc& desc = m_unit->GetCurUnitDesc();
    const int frame = m_unit->GetMovie()->CurrentFrame();
    if (frame == desc._attackEndFrame) {
        m_unit->GotoAnim(ANIM_WALK);
    } else if (frame >= desc._attackHitFrame && frame < desc._attackEndFrame) {
        // A range of frames, so a skipped hit frame does not lose the shot. Once the ball is up,
        // Update stays away from here until it bursts.
        Fire();
    }
}

void gCastleCannon::Fire() {
    const vrMovie& gun = *m_unit->GetMovie();
    const Vec2 muzzle =
        m_unit->GetLimb()->LocalToWorld(gun.GetMatrix().Apply(gun.Child("muzzle_tip").Position()));

    m_projectile = Library::Create("sprBigCannonBall");
    m_projectile->SetPosition(muzzle);
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_projectile);
    m_projDamage = m_unit->GetCurUnitDesc().AttackDamage;
    m_projLinearPos = muzzle;
    m_projVel = (m_tgtPos - muzzle) * (1 / PROJ_T / FPS);
    m_projTimer = PROJ_T;
    m_projY = 0;
    m_projVelY = PROJ_V0;
    SoundMgr::GetInstance().PlayOnce("cannon1");
}

void gCastleCannon::UpdateProjectile() {
    m_projLinearPos += m_projVel;
    m_projTimer -= Time::fixedDeltaTime;
    m_projY += m_projVelY / FPS;
    m_projVelY -= PROJ_GRAVITY_PER_FRAME;
    // Screen y grows downward, so the height is subtracted.
    const Vec2 ball = m_projLinearPos - Vec2{0, m_projY};
    m_projectile->SetPosition(ball);
    if (m_projTimer > 0 && !m_unit->IsDeadOrDeleted()) return;

    gUtil::CreateExplosion(ball.x, ball.y);
    gUnit::DamageArea(Rect::Around(ball, BLAST_SIZE, BLAST_SIZE), m_projDamage, PARTY_PLAYER, ATTACK_SIEGE);
    RemoveProjectile();
}

void gCastleCannon::RemoveProjectile() {
    m_projectile->RemoveFromParent();
    m_projectile.reset();
}

void gCastleCannon::Destroy() {
    if (m_unit) m_unit->bDelete = true;
    m_unit = nullptr;
    if (m_projectile) RemoveProjectile();
}
