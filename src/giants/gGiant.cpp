/*
 * Builds a giant from its clip and keeps bodies, paths and picture in step. InitUnit works with
 * two copies of the clip: m_animSource, which is put in no layer, plays the animation, and the
 * visible one stands still and has the pose copied onto it. Each Update runs the script callback,
 * moves the limbs to the last drawn pose, advances the animation and then copies it. The limbs
 * carry the path nodes, so edge and weak point queries go through them, while attack areas are
 * parts of the visible clip.
 */
#include "giants/gGiant.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "UnitStates/GiantRootState.h"
#include "UnitStates/UnitFollowWaypoint.h"
#include "core/IGame.h"
#include "core/gUtil.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "krenn/kUtil.h"
#include "krenn/krCollision.h"
#include "platform/display/Library.h"

namespace {

constexpr double LANE_SPREAD = 0.1;
constexpr double LANE_STEP = 0.01;
constexpr double HPBAR_GAP = 10;

Vec2 HalfSizeOf(const DisplayObject& area) {
    const Rect own = kUtil::GetLocalRect(area);
    return {own.width / 2, own.height / 2};
}

}  // namespace

gGiant::gGiant() = default;
gGiant::~gGiant() = default;

void gGiant::InitUnit(std::shared_ptr<const gUnitDesc> desc, std::shared_ptr<vrMovie> movie, double x,
                      double y, gTower* /*tower*/) {
    auto* clip = dynamic_cast<GiantClip*>(movie.get());
    if (!clip)
        throw std::runtime_error("Giant clip \"" + movie->ClassName() + "\": its class is no GiantClip");
    // Both checks come before anything is changed, so a wrong clip leaves the giant and the lane
    // counter as they were.
    clip->CheckContract();

    // Giants take turns at the lane offsets: the counter goes up by 0.01 and starts again at -0.1
    // once past 0.1.
    _offset = OffsetCounter;
    OffsetCounter += LANE_STEP;
    if (OffsetCounter > LANE_SPREAD) OffsetCounter = -LANE_SPREAD;

    m_unitDesc = std::move(desc);
    m_curUnitDesc = m_unitDesc->NewCopy();
    m_rootState = std::make_unique<GiantRootState>(*this);

    m_movie = std::move(movie);
    clip->SetPosition(x, y);
    clip->owner = this;
    // The limbs are built from the pose of frame 1; the walk is started below once they exist.
    clip->StopAt(1);
    IGame::GetLayer(LAYER_OBJECT).AddChild(m_movie);
    UpdateCb = clip->UpdateCb;
    AttackStartingCb = clip->AttackStartingCb;

    m_animSource = Library::Create<vrMovie>(clip->ClassName());
    m_animSource->owner = this;

    CreateLimbs(*clip);
    ConnectLimbs(*clip);
    GetGroundMarker(*clip);
    // CopyPose stops at this count, so children added at the end of the clip later keep their own
    // transforms.
    m_numParts = clip->NumChildren();
    CreateAttacks(*clip);
    clip->StopAt(ANIM_WALK);
    m_animSource->PlayFrom(ANIM_WALK);
    FindWeakPoint(*clip);

    m_hpBarY = -clip->Height() / 2 - HPBAR_GAP;
    CreateHPBar();

    if (m_curUnitDesc->Name == "Golem") gUtil::OpenTutorial("sprVulnerabilityTut", *IGame::GetInstance());
}

void gGiant::CreateLimbs(const GiantClip& clip) {
    for (const std::string& name : clip.LimbNames) {
        auto part = kUtil::FindDisplayObjectByName(*m_movie, name)->Shared<Clip>();
        gLimb& limb = *m_limbs.emplace_back(std::make_unique<gLimb>(this, std::move(part)));
        limb.InitPhysics();
        if (clip.LimbNodes.contains(name)) limb.CreatePathFromEdgeList(clip.LimbNodes.at(name));
    }
}

void gGiant::ConnectLimbs(const GiantClip& clip) {
    for (const auto& [from, to] : clip.LimbConnectorEdges) {
        gPathEdge::CreateEdge(FindNode(from), FindNode(to), EDGE_CLIMB);
    }
}

gLimbNode* gGiant::FindNode(std::string_view fullName) const {
    for (const auto& limb : m_limbs) {
        if (gLimbNode* node = limb->FindNode(fullName)) return node;
    }
    return nullptr;
}

void gGiant::CreateAttacks(const GiantClip& clip) {
    for (const auto& child : clip.Children()) {
        // An area's name without the prefix is the attack's name. The entry keeps a pointer to the
        // hidden area, which SelectAttack measures.
        if (!child->name.starts_with(GiantClip::ATTACK_AREA_PREFIX)) continue;
        child->visible = false;
        AddAttackDesc({child->name.substr(GiantClip::ATTACK_AREA_PREFIX.size()), child.get()});
    }
    for (const std::string& name : clip.AttackDescs) AddAttackDesc({name});
}

void gGiant::FindWeakPoint(const GiantClip& clip) {
    for (const auto& limb : m_limbs) {
        if (DisplayObject* marker = limb->m_Sprite->FindChild(GiantClip::WEAK_POINT)) {
            m_weakLimb = limb.get();
            // Kept in the limb's coordinates, so GetWorldWeakPoint follows the limb. It is read
            // before the marker is taken out.
            m_weakPoint = marker->Position();
            marker->RemoveFromParent();
            break;
        }
    }
    const gPathNode* end = FindNode(clip.WeakPointEdge.To);
    m_weakPointEdge = FindNode(clip.WeakPointEdge.From)->GetFirstForwardLink([end](const gPathEdge& edge) {
        return edge.Node2 == end;
    });
}

void gGiant::Update() {
    // A change of scaleX is taken as a turn, and the limbs' shapes are mirrored to match the
    // picture.
    if (m_movie->scaleX != m_scaleX) {
        m_scaleX = m_movie->scaleX;
        for (const auto& limb : m_limbs) limb->FlipShapeHorizontally();
    }
    // A copy, because the callback may replace itself.
    if (const auto script = UpdateCb) script();

    // The bodies take the pose that was last drawn.
    for (const auto& limb : m_limbs) limb->Update();
    m_animSource->Update(Time::fixedDeltaTime);
    if (m_bSyncAnim) CopyPose();
    gUnit::Update();
}

void gGiant::CopyPose() {
    for (int i = 0; i < m_numParts; ++i) {
        DisplayObject& part = m_movie->ChildAt(i);
        const auto* partClip = dynamic_cast<const Clip*>(&part);
        // Indexes match because both clips are of one class. A part with bSyncAnim off keeps its
        // place while the rest follow.
        if (!partClip || partClip->bSyncAnim) part.CopyTransform(m_animSource->ChildAt(i));
    }
}

void gGiant::Destroy() {
    // Emptied before the call, so a second Destroy does not run it again.
    if (const auto script = std::exchange(DestroyCb, nullptr)) script();

    if (m_animSource) {
        m_animSource->owner = nullptr;
        m_animSource->stop();
    }
    for (const auto& limb : m_limbs) limb->DestroyDynamicEdges();
    for (const auto& limb : m_limbs) limb->Destroy();
    // Dropped after DestroyCb, which may have freed what UpdateCb uses.
    UpdateCb = nullptr;
    if (m_movie) m_movie->owner = nullptr;
    gUnit::Destroy();
}

void gGiant::PlayAnim(std::string_view label) {
    // Acts on the undrawn copy; the picture changes when CopyPose next runs.
    m_animSource->PlayFrom(label);
}

void gGiant::GotoAnim(std::string_view label) {
    m_animSource->StopAt(label);
}

void gGiant::StopAnim() {
    m_animSource->stop();
}

void gGiant::StartAnim() {
    m_animSource->play();
}

const std::string& gGiant::GetCurrentAnim() const {
    return m_animSource->CurrentLabel();
}

// The clip's parent is a layer of the world. Stopping there keeps scrolling and shaking out of the rules, and
// the result true for a giant that has left the screen.
Matrix gGiant::GetWorldMatrix(const DisplayObject& part) const {
    Matrix world = part.GetMatrix();
    // Parents multiply from the left, up to and including the clip. A part inside a limb gives
    // clip * limb * part; the clip itself gives just its own matrix.
    for (const DisplayObject* object = &part; object != m_movie.get() && object->Parent();) {
        object = object->Parent();
        world = object->GetMatrix() * world;
    }
    return world;
}

Rect gGiant::GetAreaBox(std::string_view area) const {
    const DisplayObject& marker = m_movie->Child(area);
    const Vec2 size = HalfSizeOf(marker) * 2;
    return Rect::Around(GetWorldMatrix(marker).Origin(), size.x, size.y);
}

bool gGiant::IsOnOpenGround() const {
    // False off the map too, where there is no edge.
    return m_curEdge && m_curEdge->Room > ROOM_INSIDE;
}

const std::vector<gPathNode*>& gGiant::GetRoute() const {
    return m_rootState->GetState<UnitFollowWaypoint>().GetWaypoint();
}

gLimb* gGiant::GetLimbByName(std::string_view name) const {
    const auto found =
        std::ranges::find_if(m_limbs, [&](const auto& limb) { return limb->m_Sprite->name == name; });
    return found == m_limbs.end() ? nullptr : found->get();
}

Vec2 gGiant::GetWorldWeakPoint() const {
    return m_weakLimb->LocalToWorld(m_weakPoint);
}

const gGiantAttackDesc* gGiant::GetAttackDesc(std::string_view name) const {
    const auto found = std::ranges::find(m_attackDescs, name, &gGiantAttackDesc::Name);
    return found == m_attackDescs.end() ? nullptr : &*found;
}

const gGiantAttackDesc* gGiant::SelectAttack(const gUnit& unit) const {
    // The first area that holds the unit wins, so the order of the clip's children decides between
    // overlapping ones. Attacks without an area are found by name instead.
    for (const gGiantAttackDesc& attack : m_attackDescs) {
        if (!attack.Area) continue;
        const Matrix world = GetWorldMatrix(*attack.Area);
        if (krCollision::PointInsideOrientedRect(unit.GetWorldPos(), world.Origin(), HalfSizeOf(*attack.Area),
                                                 world)) {
            return &attack;
        }
    }
    return nullptr;
}

gPathEdge* gGiant::FindClosestEdge(double x, double y) const {
    // The search starts at the first limb, so it gives null if that limb has no nodes, even when
    // others have. The filter accepts this giant's limbs and no others.
    const gLimbNode* first = m_limbs.front()->LimbNodeList;
    if (!first) return nullptr;
    return first->FindClosestEdge({x, y}, [this](const gLimb& limb) { return limb.m_Owner == this; });
}

bool gGiant::OwnsPathEdge(const gPathEdge* edge) const {
    // Both ends must lie on this giant, so an edge to the map or to another giant does not count.
    return gLimbNode::IsLimbEdge(edge) && gLimbNode::LimbOf(edge->Node1)->m_Owner == this &&
           gLimbNode::LimbOf(edge->Node2)->m_Owner == this;
}

void gGiant::DisablePathLink() {
    for (const auto& limb : m_limbs) limb->DisableContacts();
}
