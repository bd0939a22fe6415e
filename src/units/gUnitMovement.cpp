/*
 * Moves a unit and ties it to the path edge it walks, climbs or stands on. Position changes made
 * through SetPosition also keep its grid cell current, while SetCurEdge picks the display layer
 * and visibility from the edge's room. On a giant's limb the clip can hang from the limb's sprite,
 * so its position, rotation and parent are converted when it takes hold or lets go.
 */
#include <cmath>

#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "krenn/kUtil.h"
#include "towers/gTower.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/gMap.h"

namespace {

constexpr double MAX_CLIMBING_TILT = 20;

}  // namespace

void gUnit::SetPosition(double x, double y) {
    m_movie->SetPosition(x, y);
    UpdateGridCell();
}

void gUnit::UpdateGridCell() {
    gUnitMgr& units = *IGame::Game()->GetUnitMgr();
    if (IsInGrid()) {
        units.UpdateUnit(*this);
    } else {
        units.RegisterUnit(*this);
    }
}

void gUnit::ApplyVelocity() {
    if (!m_velocity.IsZero()) SetPosition(m_movie->x + m_velocity.x, m_movie->y + m_velocity.y);
}

// The clip is mirrored for movement to the right. A purely vertical move keeps the side it was
// facing.
void gUnit::MoveDir(double x, double y, double speed) {
    gActor::MoveDir(x, y, speed);
    if (m_velocity.x != 0) m_movie->scaleX = m_velocity.x > 0 ? -1 : 1;
}

void gUnit::AttachToPathEdge(gPathEdge* edge, double x, double y) {
    SetPosition(x, y);
    SetCurEdge(edge);
}

void gUnit::StandOn(gPathEdge* edge, Vec2 point) {
    const Vec2 feet = edge->GetPerpendicularPoint(point, _offset);
    // The clip's origin lies m_groundY above the feet, so feet at y 300 with a ground offset of 20
    // put the clip at 280.
    AttachToPathEdge(edge, feet.x, feet.y - m_groundY);
}

void gUnit::SetCurEdge(gPathEdge* edge) {
    m_curEdge = edge;
    if (!edge) return;

    if (edge->Room <= ROOM_INSIDE) {
        // Just above the painting of the map, and so behind its scenery.
        Sprite& background = IGame::GetLayer(LAYER_BG);
        if (m_movie->Parent() != &background) background.AddChildAt(m_movie, 1);
        m_movie->visible = edge->Room == ROOM_INSIDE;
        ShowHPBar(false);
    } else if (Sprite& objects = IGame::GetLayer(LAYER_OBJECT);
               !edge->IsLimbEdge() && m_movie->Parent() != &objects) {
        objects.AddChild(m_movie);
        m_movie->visible = true;
        ShowHPBar(true);
    }
}

// For a unit on a limb this is the edge that the giant itself is on, and otherwise its own, which
// may be null.
gPathEdge* gUnit::GetCurMapEdge() const {
    return m_curEdge && m_curEdge->IsLimbEdge() ? GetLimb()->m_Owner->GetCurEdge() : m_curEdge;
}

bool gUnit::HasFooting() const {
    return m_curEdge && !m_curEdge->IsCleared();
}

bool gUnit::IsClimbing() const {
    return m_curEdge && m_curEdge->Type == EDGE_CLIMB;
}

bool gUnit::IsOnWalkEdge() const {
    return m_curEdge && m_curEdge->Type == EDGE_WALK;
}

void gUnit::UpdateDepth(Vec2 position) {
    if (IsRangedGarrison() || HasStateFlag(UNITSTATE_LOCKDEPTH) || !HasFooting()) return;
    // On a tower's edge the tower's own y decides the depth, not the height the unit has reached;
    // elsewhere the feet do.
    m_movie->Depth = m_curEdge->Tower ? m_curEdge->Tower->GetPosition().y : position.y + m_groundY;
}

// Keeps the unit going straight on beyond the given end of its edge. With Node1 at (0, 0), Node2
// at (100, 0) and a speed of 2, leaving past Node1 gives a velocity of (-2, 0). The edge is let go
// last, because the direction is read from it.
void gUnit::WalkOffPast(const gPathNode* node) {
    const Vec2 along =
        (m_curEdge->Node2->GetWorldPosition() - m_curEdge->Node1->GetWorldPosition()).Normalized();
    m_velocity = (m_curEdge->Node1 == node ? -along : along) * m_curUnitDesc->Speed;
    SetCurEdge(nullptr);
}

// True only once the whole clip has left; a box that just touches the border still counts as on
// the map.
bool gUnit::IsOffMap() const {
    const Rect& map = IGame::Game()->GetMap()->GetBounds();
    const Rect box = m_movie->BoundsIn(IGame::GetLayer(LAYER_OBJECT));
    return box.x > map.Right() || box.Right() < map.x || box.y > map.Bottom() || box.Bottom() < map.y;
}

gLimb* gUnit::GetLimb() const {
    return m_curEdge ? gLimbNode::LimbOf(m_curEdge->Node1) : nullptr;
}

bool gUnit::HasGrip() const {
    const gLimb* limb = GetLimb();
    return limb && limb->EnableClimb;
}

void gUnit::HoldOnTo(gLimb& limb) {
    // Expresses the clip's present global rotation in the limb's terms, so that it does not
    // visibly turn when it is attached.
    m_movie->SetRotation(kUtil::GlobalToLocalRotation(kUtil::GetGlobalRotation(*m_movie), *limb.m_Sprite));
    limb.AttachUnitToLimb(this);
}

void gUnit::DetachFromLimb() {
    if (!_bAttached) return;
    // The world position has to be read before the clip changes parent, while it still follows
    // from the limb.
    m_movie->SetPosition(GetWorldPos());
    IGame::GetLayer(LAYER_OBJECT).AddChild(m_movie);
    IGame::GetInstance()->AddToSortList(*m_movie);  // a castle keeps its garrison off the sort while aboard
    _bAttached = false;
}

double gUnit::GetTilt() const {
    // A shaking camera turns the layers, which must not loosen anybody's grip.
    const double cameraTilt = kUtil::GetGlobalRotation(IGame::GetLayer(LAYER_OBJECT));
    // Brings the difference into -180 to 180, so 350 degrees counts as a tilt of -10.
    return std::remainder(kUtil::GetGlobalRotation(*m_movie) - cameraTilt, 360);
}

// Returns true when the tilt is too great to hold, and then leaves the rotation alone. Otherwise
// it turns the clip back towards upright by at most SWING_SPEED, and the clamp keeps it from
// swinging past.
bool gUnit::AdjustSwing_() {
    const double tilt = GetTilt();
    if (std::abs(tilt) >= MAX_CLIMBING_TILT) return true;
    m_movie->SetRotation(m_movie->Rotation() - std::clamp(tilt, -SWING_SPEED, SWING_SPEED));
    return false;
}
