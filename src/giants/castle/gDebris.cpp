/*
 * Drops one beam from the air to a given ground height. Update runs Tumble first, which takes
 * m_state from flying through landed to finished, and the rest follows that state: hits while in
 * the air, a smoke trail while it moves, then a fade that ends in deletion.
 */
#include "giants/castle/gDebris.h"

#include <cmath>

#include "core/Emitters.h"
#include "platform/display/Library.h"
#include "units/gUnit.h"

namespace {

constexpr double FADEOUT_SPEED = 1.0 / FPS;
constexpr double BOUNCE = 0.5;
constexpr double DRAG = 0.95;
constexpr double RESTING_SPEED = 1;
constexpr int DAMAGE = 100;
constexpr double DAMAGE_INTERVAL = 0.5;
constexpr double DAMAGE_RADIUS = 20;

}  // namespace

void gDebris::InitDebris(double x, double y, Vec2 velocity, double landingY) {
    Initialize(Library::Create<vrMovie>("sprCastleWoodDebris"));
    m_movie->SetPosition(x, y);
    m_movie->Depth = LARGEST_REAL;
    IGame::GetLayer(LAYER_OBJECT).AddChild(m_movie);
    IGame::GetInstance()->AddToSortList(*m_movie);

    m_emitter = StartEmitter("DebrisSmoke", {x, y}, 0);
    m_velocity = velocity;
    m_landingY = landingY;
    m_damageTimer = DAMAGE_INTERVAL;
}

void gDebris::Update() {
    if (m_state == STATE_FINISHED) {
        m_movie->alpha -= FADEOUT_SPEED;
        // The last step's worth counts as gone, so the fade takes about FPS steps.
        if (m_movie->alpha < FADEOUT_SPEED) bDelete = true;
    } else {
        Tumble();
        if (m_state == STATE_ONAIR) Hurt();
        UpdateTrail();
    }
    gActor::Update();
}

void gDebris::Tumble() {
    if (m_velocity.y > 0 && m_movie->y > m_landingY) {
        m_movie->y = m_landingY;
        // A bounce keeps half the speed: a hit at 8, if that is above GRAVITY, sends the beam up
        // at 4. Once it comes down at GRAVITY or slower it stays down.
        if (m_velocity.y <= GRAVITY) m_state = STATE_LANDED;
        m_velocity.y = m_state == STATE_LANDED ? 0 : -m_velocity.y * BOUNCE;
    }
    if (m_state != STATE_LANDED) m_velocity.y += GRAVITY_ACCEL;
    // Applies in the air too. A sideways speed of 4 falls below the resting speed of 1 after 28
    // steps.
    m_velocity.x *= DRAG;
    m_movie->SetRotation(m_movie->Rotation() + m_velocity.x * 2 + m_velocity.y);

    if (m_state == STATE_LANDED && std::abs(m_velocity.x) < RESTING_SPEED) {
        m_state = STATE_FINISHED;
        m_velocity.x = 0;
    }
}

void gDebris::Hurt() {
    m_damageTimer -= Time::fixedDeltaTime;
    if (m_damageTimer > 0) return;
    m_damageTimer = DAMAGE_INTERVAL;
    gUnit::DamageArea(Rect::Around(GetPosition(), 2 * DAMAGE_RADIUS, 2 * DAMAGE_RADIUS), DAMAGE, PARTY_PLAYER,
                      ATTACK_MELEE);
}

void gDebris::UpdateTrail() {
    if (m_emitter && m_emitter->Time <= 0) m_emitter.reset();
    if (!m_emitter) return;
    m_emitter->Position = GetPosition();
    m_emitter->Direction = (-m_velocity).Normalized();
}

void gDebris::Destroy() {
    m_emitter.reset();
    gActor::Destroy();
}
