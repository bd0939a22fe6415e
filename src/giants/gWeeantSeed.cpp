/*
 * Carries a seed through falling, growing and straightening to the unit that it releases, one step
 * of the current phase per Update. InitWeeantSeed picks the ground edge once, and the later phases
 * rely on it. m_spin is reused: first it turns the seed, then it sways the sapling, and last it is
 * the step back to upright.
 */
#include "giants/gWeeantSeed.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "giants/GiantEvents.h"
#include "krenn/kMath.h"
#include "platform/display/Library.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/gPathMgr.h"

namespace {

constexpr double MAX_SPIN = 30.0 / FPS;
constexpr double FALL_ACCELERATION = 7.0 / FPS;
constexpr double FIRST_SWAY = 4.0 / FPS;
// The sapling is full grown after 2 * FPS steps.
constexpr double GROWTH = 0.5 / FPS;
constexpr double MAX_LEAN = 10;

}  // namespace

void gWeeantSeed::InitWeeantSeed(std::shared_ptr<vrMovie> clip, double x, double y,
                                 std::vector<gPathNode*> waypoints, int room) {
    m_waypoints = std::move(waypoints);
    m_movie = std::move(clip);
    m_movie->SetPosition(x, y);
    m_spin = kMath::RandomRange(-MAX_SPIN, MAX_SPIN);

    const bool bIndoors = room <= ROOM_INSIDE;
    // Limb edges are left out because they move with their giant, and water is no ground to grow
    // on.
    m_groundEdge = IGame::Game()->GetPathMgr()->GetGroundBelow(x, y, [bIndoors](const gPathEdge& edge) {
        return (edge.Room <= ROOM_INSIDE) == bIndoors && edge.Room != ROOM_WATER && !edge.IsLimbEdge();
    });
    // Nothing has been put on a layer yet. Fall must not run without a ground edge.
    if (!m_groundEdge) {
        bDelete = true;
        return;
    }

    m_offset = kMath::RandomRange(1, GROUND_WIDTH);
    Sprite& layer = IGame::GetLayer(bIndoors ? LAYER_BG : LAYER_OBJECT);
    // Just above the layer's lowest child, or at 0 if the layer is empty.
    layer.AddChildAt(m_movie, std::min(1, layer.NumChildren()));
    IGame::GetInstance()->AddToSortList(*m_movie);
}

void gWeeantSeed::Update() {
    switch (m_phase) {
    case Phase::Falling: Fall(); break;
    case Phase::Growing: Grow(); break;
    case Phase::Straightening: Straighten(); break;
    case Phase::Done: break;
    }
}

void gWeeantSeed::Fall() {
    m_velocity.y += FALL_ACCELERATION;
    m_movie->y += m_velocity.y;
    m_movie->SetRotation(m_movie->Rotation() + m_spin);

    const double groundY = m_groundEdge->GetYAt(m_movie->x) + m_offset;
    if (m_movie->y >= groundY) {
        // A step can overshoot: with the ground at 200, a seed that moves from 196 to 203 is set
        // back to 200.
        m_movie->y = groundY;
        Sprout();
    }
}

void gWeeantSeed::Sprout() {
    m_phase = Phase::Growing;
    m_spin = FIRST_SWAY;
    m_sapling = Library::Create("mcGrowingWeeant");
    m_sapling->SetPosition(m_movie->Position());
    m_sapling->Depth = m_movie->Depth;
    // Grow reads its progress from this scale, so it has to start at 0.
    m_sapling->SetScale(0);
    Sprite& layer = *m_movie->Parent();
    // Taking the seed's own index puts the sapling directly behind it.
    layer.AddChildAt(m_sapling, layer.ChildIndex(*m_movie));
    IGame::GetInstance()->AddToSortList(*m_sapling);
}

void gWeeantSeed::Grow() {
    const double size = std::min(m_sapling->scaleX + GROWTH, 1.0);
    m_sapling->SetScale(size);
    m_movie->SetScale(1 - size);

    // The sway is a random walk. At 9.5 degrees with a spin of 0.8 the lean would be 10.3, so it
    // is held at 10 and the spin starts again from 0.
    m_spin += kMath::RandomRange(-1, 1);
    const double lean = m_sapling->Rotation() + m_spin;
    if (std::abs(lean) > MAX_LEAN) m_spin = 0;
    m_sapling->SetRotation(std::clamp(lean, -MAX_LEAN, MAX_LEAN));
    if (size < 1) return;

    IGame::GetInstance()->RemoveFromSortList(*m_movie);
    m_movie->RemoveFromParent();
    m_spin = m_sapling->Rotation() > 0 ? -1 : 1;
    m_phase = Phase::Straightening;
}

// The lean has the sign of the spin once it reaches or passes 0. From 2.4 with a spin of -1 it
// goes to 1.4, 0.4 and -0.6, which is set to 0 and releases the unit.
void gWeeantSeed::Straighten() {
    const double lean = m_sapling->Rotation() + m_spin;
    const bool bUpright = lean * m_spin >= 0;
    m_sapling->SetRotation(bUpright ? 0 : lean);
    if (bUpright) ReleaseWeeant();
}

void gWeeantSeed::ReleaseWeeant() {
    const Vec2 place = m_sapling->Position();
    gUnit& weeant = IGame::Game()->GetUnitMgr()->Spawn(gDataBank::GetInstance().GetUnitDesc("Weeant", 0),
                                                       place, PARTY_ENEMY);
    // Fall counts the offset down the screen, so it is negated where the edge's perpendicular
    // points up.
    weeant._offset = m_groundEdge->PerpendicularAxis.y < 0 ? -m_offset : m_offset;
    weeant.AttachToPathEdge(m_groundEdge, place.x, place.y - weeant.GetGroundY());
    weeant.FollowRoute(m_waypoints, gUtil::FindRouteStart(m_waypoints, *m_groundEdge, place));
    // Keeps a further Update from releasing a second unit before the seed is removed.
    m_phase = Phase::Done;
    bDelete = true;
}

void gWeeantSeed::Destroy() {
    if (m_sapling) {
        IGame::GetInstance()->RemoveFromSortList(*m_sapling);
        m_sapling->RemoveFromParent();
    }
    gActor::Destroy();
}
