/*
 * Lets the player choose a direction, then sends a ball along the path edges until its range is
 * used up. SetProjectileEdge aims it at one end of an edge; each update moves it, damages what it
 * touches and lets TurnAtNode pick the next edge near that end. The current edge, next node and
 * hit list belong to one flight and are reset by DestroyProjectile.
 */
#include "units/gPathBlasterSkill.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "krenn/kMath.h"
#include "krenn/vrStateMgr.h"
#include "platform/display/Library.h"
#include "towers/gSelectLaneDirection.h"
#include "units/gUnit.h"
#include "world/gPathNode.h"

namespace {

constexpr double SPEED = 300.0 / FPS;
constexpr double HEIGHT = 10;
constexpr double BLAST_SIZE = 60;
constexpr ThrowForce BLAST_THROW{{0, -10}, 0.95};
constexpr double TURN_RADIUS = 10;
constexpr double FADE_DISTANCE = 30;
constexpr double FLICKER = 0.15;
constexpr double SHAKE_SECONDS = 1.3;
constexpr double SHAKE_STRENGTH = 2;

// The ball flies above a path, but along a ladder.
Vec2 GetLift(const gPathEdge& edge) {
    constexpr double STEEP = 0.1;
    const Vec2 axis = edge.PerpendicularAxis;
    // A level path has a perpendicular of (0, 1) or (0, -1), and both give (0, -10), which is
    // upwards on screen. A ladder's perpendicular is nearly horizontal, so it gets no lift.
    return std::abs(axis.y) <= STEEP ? Vec2{} : Vec2{-axis.x, -std::abs(axis.y)} * HEIGHT;
}

Vec2 GetWorldDirection(const gPathEdge& edge) {
    return (edge.Node2->GetWorldPosition() - edge.Node1->GetWorldPosition()).Normalized();
}

}  // namespace

void gPathBlasterSkill::Activate() {
    gGame& game = *IGame::Game();
    if (m_projectile) {
        // Calling a wave early can end the cooldown in mid-flight. The caller is about to disable the button
        // for an aim that will not happen.
        return game.AddEvent(OnAimCancelled);
    }
    // An aim that is already on top is not opened twice.
    if (dynamic_cast<gSelectLaneDirection*>(game.GetStateMgr()->GetCurState())) return;

    auto aim = std::make_shared<gSelectLaneDirection>();
    aim->InitSelectLaneDirection();
    aim->ResultCb = [this](bool bCancelled, Vec2 direction) {
        OnSelectDirectionResult(bCancelled, direction);
    };
    game.GetStateMgr()->AddState(std::move(aim));
}

void gPathBlasterSkill::OnSelectDirectionResult(bool bCancelled, Vec2 direction) {
    if (bCancelled) return OnAimCancelled();
    // A scale of 1 faces left and -1 faces right. A vertical choice keeps the present facing.
    if (direction.x != 0) m_owner->GetMovie()->scaleX = direction.x < 0 ? 1 : -1;
    OnAimConfirmed();
    // Until the launch this holds only the chosen direction; SetProjectileEdge then replaces it
    // with the step per frame.
    m_velocity = direction;
    Perform([this] { PerformPathBlaster(); });
}

void gPathBlasterSkill::PerformPathBlaster() {
    if (m_projectile || !m_owner->HasFooting()) return;

    gPathEdge* edge = m_owner->GetCurEdge();
    const Vec2 position = m_owner->GetWorldPos();
    m_distanceTravelled = 0;
    m_projectile = Library::Create<vrMovie>("mcPathBlaster");
    // The ball must be placed before SetProjectileEdge, which works out its course from this
    // position.
    m_projectile->SetPosition(edge->GetClosestPoint(position.x, position.y) + GetLift(*edge));
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_projectile);
    SetProjectileEdge(edge, m_velocity);

    SoundMgr::GetInstance().PlayOnce("thunderball");
    IGame::Game()->ShakeCamera(SHAKE_SECONDS, SHAKE_STRENGTH);
}

void gPathBlasterSkill::SetProjectileEdge(gPathEdge* edge, Vec2 heading) {
    m_curEdge = edge;
    // On an edge from (0, 0) to (100, 0), a heading of (-1, 0) gives -1 and leads to Node1. A
    // heading at right angles gives 0 and leads to Node2.
    m_nextNode = heading.Dot(GetWorldDirection(*edge)) < 0 ? edge->Node1 : edge->Node2;
    m_nextPosition = m_nextNode->GetWorldPosition() + GetLift(*edge);
    const Vec2 line = m_nextPosition - m_projectile->Position();
    // Aiming from where the ball really is takes up any offset left by the last turn. If it is
    // already at the goal, the line has no direction and the heading stands in.
    m_velocity = (line.IsZero() ? heading : line).Normalized() * SPEED;
    m_projectile->SetRotation(kMath::RadToDeg(m_velocity.Angle()));
}

void gPathBlasterSkill::Update() {
    gUnitSkill::Update();
    if (!m_projectile) return;

    m_projectile->Update(SEC_PER_FRAME);
    m_projectile->SetPosition(m_projectile->Position() + m_velocity);
    m_projectile->SetScale(1 + kMath::RandomRange(0, FLICKER));
    // The velocity always has length SPEED, so the distance can be added without measuring the
    // step.
    m_distanceTravelled += SPEED;
    Blast();
    TurnAtNode();

    const double distanceLeft = GetSkillDesc().Var1 - m_distanceTravelled;
    // The ball stays opaque until 30 pixels remain; with 15 left its alpha is 0.5.
    m_projectile->alpha = std::clamp(distanceLeft / FADE_DISTANCE, 0.0, 1.0);
    if (distanceLeft <= 0) DestroyProjectile();
}

void gPathBlasterSkill::Blast() {
    gUnit::DamageArea(
        Rect::Around(m_projectile->Position(), BLAST_SIZE, BLAST_SIZE), ToInt(GetSkillDesc().Var2),
        IGame::GetOpposingParty(m_owner->GetParty()), ATTACK_MAGIC,
        {.Throw = BLAST_THROW,
         .HitUnitCb = [this](gUnit& unit, bool) { m_hitUnits.push_back(&unit); },
         .filterCb = [this](gUnit& unit) { return std::ranges::count(m_hitUnits, &unit) == 0; }});
}

// It takes the branch most in line with its edge, and a path rather than the way onto a giant. Without a
// branch it flies straight on.
void gPathBlasterSkill::TurnAtNode() {
    if (m_curEdge->IsCleared()) return;
    if (m_projectile->Position().SqDistance(m_nextPosition) > kMath::Squared(TURN_RADIUS)) return;

    const Vec2 direction = GetWorldDirection(*m_curEdge);
    gPathEdge* best = nullptr;
    double bestScore = 0;
    for (gPathEdge* branch : m_nextNode->Edges) {
        if (branch == m_curEdge || branch->IsCleared()) continue;
        // For unit vectors this is the cosine of the angle between them: 1 for an edge straight
        // on, 0 for a right angle.
        const double score = GetWorldDirection(*branch).Dot(direction);
        const bool bBetter =
            best ? score > bestScore || (best->Type == EDGE_HELPER && branch->Type != EDGE_HELPER)
                 : score >= 0;
        if (bBetter) {
            best = branch;
            bestScore = score;
        }
    }
    if (best) SetProjectileEdge(best, m_velocity);
}

void gPathBlasterSkill::DestroyProjectile() {
    if (m_projectile) m_projectile->RemoveFromParent();
    m_projectile.reset();
    m_hitUnits.clear();
    m_curEdge = nullptr;
    m_nextNode = nullptr;
}
