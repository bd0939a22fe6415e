/*
 * Drops a unit with growing speed to a height fixed at the start, then crushes what is there and
 * fades the clip out. OnBegin finds the landing height, and Update runs Fall until Crush sets
 * m_bFading. From then on Update only fades, and its last step finishes the state and marks the
 * unit for deletion.
 */
#include "UnitStates/EnvUnitFalling.h"

#include <limits>

#include "core/Emitters.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "units/gUnit.h"
#include "world/gMap.h"
#include "world/gPathMgr.h"

namespace {

constexpr double ROTATION_SPEED = 90.0 / FPS;

}  // namespace

void EnvUnitFalling::OnBegin() {
    const gGame& game = *IGame::Game();
    const vrMovie& clip = Movie();
    const gPathEdge* ground = game.GetPathMgr()->GetGroundBelow(
        clip.x, clip.y, [](const gPathEdge& edge) { return edge.Room > ROOM_INSIDE; });
    // With no such edge below, the target is one clip height under the map's bottom, so the unit
    // drops out of the map before it lands.
    m_targetY = ground ? ground->GetYAt(clip.x) : game.GetMap()->GetBounds().Bottom() + clip.Height();
    m_rotationSpeed = EitherWay(ROTATION_SPEED);
    m_bFading = false;
}

void EnvUnitFalling::Update() {
    if (!m_bFading) return Fall();
    Movie().alpha -= FADE_SPEED;
    if (Movie().alpha > 0) return;
    Movie().alpha = 0;
    Finish();
    Unit().bDelete = true;
}

void EnvUnitFalling::Fall() {
    vrMovie& clip = Movie();
    Vec2& velocity = Unit().GetVelocity();
    velocity.y += GRAVITY_ACCEL;
    clip.SetRotation(clip.Rotation() + m_rotationSpeed);
    clip.Depth = clip.y + clip.Height() / 2;
    // Looks one move ahead, so that the fall stops before it passes the target. At y 95 with speed
    // 8 and a target of 100, the next move would reach 103, so it lands now.
    if (clip.y + velocity.y >= m_targetY) Crush();
}

void EnvUnitFalling::Crush() {
    const vrMovie& clip = Movie();
    m_bFading = true;
    Halt();
    gUnit::DamageArea(clip.ParentBounds(), std::numeric_limits<int>::max(), PARTY_ENEMY, ATTACK_MELEE);
    StartEmitter("BoulderFallDust", {clip.x, clip.y + clip.Height() / 4}, 0);
    SoundMgr::GetInstance().PlayOnce("boulder_fall");
}
