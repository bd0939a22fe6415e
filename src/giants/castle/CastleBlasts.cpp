/*
 * Sets off explosions at random points of the hull at a steady interval, counting them until the
 * chain is complete.
 */
#include "giants/castle/CastleBlasts.h"

#include "core/Emitters.h"
#include "engine/SoundMgr.h"
#include "giants/gLimb.h"
#include "platform/Random.h"

namespace {

constexpr int NUM_BLASTS = 14;
constexpr double BLAST_INTERVAL = 0.2;
constexpr Rect HULL{-5, 100, 260, 60};  // in the body's coordinates

}  // namespace

bool CastleBlasts::Update(const gLimb& body) {
    m_timer -= Time::fixedDeltaTime;
    // The timer starts at zero, so the first call already sets off a blast; the fourteenth follows
    // about 2.6 seconds later.
    if (m_timer > 0) return false;
    m_timer = BLAST_INTERVAL;

    const Vec2 point{kMath::RandomRange(HULL.x, HULL.Right()), kMath::RandomRange(HULL.y, HULL.Bottom())};
    for (const char* emitter : {"CastleExplosion", "CastleExplosionSmoke", "DarkRockDebris"}) {
        StartEmitter(emitter, body.LocalToWorld(point), 0);
    }
    SoundMgr::GetInstance().PlaySound(Random::Next() < 0.5 ? "explosion_loud" : "explosion2");
    return ++m_numExplosions >= NUM_BLASTS;
}
