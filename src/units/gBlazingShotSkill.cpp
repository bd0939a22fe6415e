/*
 * Runs a shot in two stages: a targeting state that reports a point or a cancellation, then an
 * arrow that is moved every update until it reaches that point and explodes. The state manager
 * receives the targeting state, while the skill keeps a plain pointer to it in order to recognise
 * or close it. At most one arrow exists at a time.
 */
#include "units/gBlazingShotSkill.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "krenn/kMath.h"
#include "krenn/vrStateMgr.h"
#include "platform/Random.h"
#include "platform/display/Library.h"
#include "towers/gSelectMeteorTgt.h"
#include "units/gUnit.h"

namespace {

constexpr double SPEED = 500.0 / FPS;
constexpr double BLAST_SIZE = 100;
constexpr ThrowForce BLAST_THROW{{5, -8}, 0.95};
constexpr double EXPLOSION_SPREAD = 30;
constexpr double SHAKE_SECONDS = 0.4;
constexpr double SHAKE_STRENGTH = 10;

}  // namespace

void gBlazingShotSkill::Activate() {
    vrStateMgr& states = *IGame::Game()->GetStateMgr();
    // Activating again while the aim is on top leaves that aim in place.
    if (m_selTgtState && states.GetCurState() == m_selTgtState) return;

    auto aim = std::make_shared<gSelectMeteorTgt>();
    aim->InitSelectEdge(Library::Create<vrMovie>("mcCursorSpell"));
    aim->SelectedCb = [this](gSelectEdgeState& state, double x, double y, const gPathEdge* edge) {
        // An earlier aim may report after a newer one has replaced it, and must not clear the
        // pointer to the newer one.
        if (&state == m_selTgtState) m_selTgtState = nullptr;
        if (edge) {
            OnTargetSelected({x, y});
        } else {
            OnAimCancelled();
        }
    };
    // The pointer is taken before the move, which leaves aim empty.
    m_selTgtState = aim.get();
    states.AddState(std::move(aim));
}

void gBlazingShotSkill::OnTargetSelected(Vec2 point) {
    OnAimConfirmed();
    Perform([this] { ShootArrow(); });
    m_targetPos = point;
    m_owner->FaceTowards(point);
}

void gBlazingShotSkill::ShootArrow() {
    RemoveArrow();
    m_arrow = Library::Create<vrMovie>("mcBlazingArrow");
    m_arrow->SetPosition(m_owner->GetWorldPos());
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_arrow);
    // SPEED is already divided by FPS, so this is the step for one frame.
    m_velocity = (m_targetPos - m_arrow->Position()).Normalized() * SPEED;
    m_arrow->SetRotation(kMath::RadToDeg(m_velocity.Angle()));
    SoundMgr::GetInstance().PlayOnce("arrow_loud");
}

void gBlazingShotSkill::Update() {
    gUnitSkill::Update();
    if (m_selTgtState) {
        const bool bOnTop = IGame::Game()->GetStateMgr()->GetCurState() == m_selTgtState;
        // The aim is closed if the owner dies or another state covers it.
        if (m_owner->IsDeadOrDeleted() || !bOnTop) m_selTgtState->bDelete = true;
    }

    if (!m_arrow) return;
    m_arrow->Update(SEC_PER_FRAME);
    m_arrow->SetPosition(m_arrow->Position() + m_velocity);
    if (HasArrowArrived()) Explode();
}

void gBlazingShotSkill::Destroy() {
    RemoveArrow();
    if (m_selTgtState) m_selTgtState->bDelete = true;
}

bool gBlazingShotSkill::HasArrowArrived() const {
    // A step can carry the arrow past the target, so the test is for passing it and not for
    // equality. With the target 3 ahead and a step of 8, the arrow ends 5 beyond it, and the
    // product is -40.
    return (m_targetPos - m_arrow->Position()).Dot(m_velocity) <= 0;
}

void gBlazingShotSkill::Explode() {
    const Vec2 centre = m_arrow->Position();
    // One explosion falls in each diagonal quadrant, up to 30 away on each axis, so that they
    // spread around the centre.
    for (const Vec2 quadrant : {Vec2{1, 1}, Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}}) {
        const double x = centre.x + quadrant.x * EXPLOSION_SPREAD * Random::Next();
        const double y = centre.y + quadrant.y * EXPLOSION_SPREAD * Random::Next();
        gUtil::CreateExplosion(x, y);
    }
    SoundMgr::GetInstance().PlayOnce("explosion_loud");
    IGame::Game()->ShakeCamera(SHAKE_SECONDS, SHAKE_STRENGTH);
    gUnit::DamageArea(Rect::Around(centre, BLAST_SIZE, BLAST_SIZE), ToInt(GetSkillDesc().Var1),
                      PARTY_ENEMY | PARTY_ENVIRONMENT, ATTACK_SIEGE, {.Throw = BLAST_THROW});
    RemoveArrow();
}

void gBlazingShotSkill::RemoveArrow() {
    if (m_arrow) m_arrow->RemoveFromParent();
    m_arrow.reset();
}
