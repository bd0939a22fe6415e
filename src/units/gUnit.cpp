/*
 * Runs one fighter from set-up to removal: its clip, descriptors, states, health bar, modifiers,
 * auras and skills. InitUnit has to come first, since Update, Think and the animation calls use
 * the clip and the root state unchecked. An Update lets the states act, then advances the clip and
 * the motion, and only afterwards places what follows the unit, such as its bar. Think is a
 * separate entry for decisions and auras. m_unitDesc stays as the type's unmodified stats, while
 * damage, regeneration and modifiers change m_curUnitDesc; a garrison upgrade swaps both together
 * with the clip.
 */
#include "units/gUnit.h"

#include <stdexcept>

#include "UnitStates/UnitFollowWaypoint.h"
#include "UnitStates/UnitStandGuard.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "krenn/kUtil.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "units/HitPointBar.h"
#include "units/gUnitAura.h"
#include "units/gUnitSkill.h"

namespace {

constexpr double HPBAR_GAP = 10;  // above the head

}  // namespace

// Takes the current think slot and moves the shared counter on, so that units created together do
// not all think in the same step. With 4 slots, five units in a row would get 0, 1, 2, 3 and 0.
gUnit::gUnit() : _thinkFrame(_lastThinkFrame) {
    _lastThinkFrame = (_lastThinkFrame + 1) % MAX_FRAME_SWITCH;
}

// Defined here because the header only forward-declares the bar, aura and skill classes, which
// unique_ptr needs complete in order to delete them.
gUnit::~gUnit() = default;

void gUnit::InitUnit(std::shared_ptr<const gUnitDesc> desc, std::shared_ptr<vrMovie> movie, double x,
                     double y, gTower* tower) {
    m_movie = std::move(movie);
    m_movie->SetPosition(x, y);
    m_movie->owner = this;
    IGame::GetLayer(LAYER_OBJECT).AddChild(m_movie);

    // The tower and the descriptors are set before GetGroundMarker and IsRangedGarrison are called
    // below, as those read them.
    _tower = tower;
    m_unitDesc = std::move(desc);
    m_curUnitDesc = m_unitDesc->NewCopy();
    m_attackCooldown = 0;
    m_rootState = std::make_unique<UnitRootState>(*this);
    if (!m_unitDesc->ProjectileSprite.empty()) m_projectile = Library::Create(m_unitDesc->ProjectileSprite);

    GetGroundMarker(*m_movie);
    UpdateGridCell();
    m_movie->StopAt(ANIM_WALK);
    // Measured in the walk pose set just above. A clip 60 high gives -30 - 10 = -40, so the bar is
    // centred 40 above the clip's origin.
    m_hpBarY = -m_movie->Height() / 2 - HPBAR_GAP;
    if (!IsRangedGarrison()) CreateHPBar();
}

void gUnit::GetGroundMarker(Sprite& clip) {
    DisplayObject* marker = kUtil::FindDisplayObjectByName(clip, GROUND_MARKER);
    if (!marker) throw std::runtime_error("Clip " + clip.ClassName() + " has no child " + GROUND_MARKER);
    // A flyer's clip hangs FLY_HEIGHT higher above its feet, so GetFeet still gives a point on the
    // ground.
    m_groundY = marker->y + (IsFlying() ? FLY_HEIGHT : 0);
    marker->RemoveFromParent();
}

void gUnit::ReinitializeUnit(std::shared_ptr<const gUnitDesc> desc) {
    IGame& game = *IGame::GetInstance();
    game.RemoveFromSortList(*m_movie);

    const auto next = Library::Create<vrMovie>(desc->Sprite);
    // Must be taken before GetGroundMarker overwrites m_groundY with the new clip's offset. With
    // the old clip at y 100 and offset 20, the feet are at 120; a new offset of 30 puts the new
    // clip at 90.
    const double feet = m_movie->y + m_groundY;
    GetGroundMarker(*next);
    next->SetPosition(m_movie->x, feet - m_groundY);
    next->SetRotation(m_movie->Rotation());
    next->scaleX = m_movie->scaleX;
    next->owner = this;
    next->Depth = m_movie->Depth;
    next->visible = m_movie->visible;
    if (IsSiege()) next->Child("muzzle").SetRotation(m_movie->Child("muzzle").Rotation());
    m_movie->Parent()->AddChild(next);
    game.AddToSortList(*next);
    // Has to run before the descriptors are swapped, because it reads the old frame ranges from
    // m_curUnitDesc and the old clip from m_movie.
    CarryAnimationOver(*next, *desc);
    m_movie->RemoveFromParent();
    m_movie->owner = nullptr;
    m_movie = next;

    // Modifiers outlast the upgrade, and will take their share of the new stats away when they end.
    m_unitDesc = std::move(desc);
    m_curUnitDesc = m_unitDesc->NewCopy();
    for (const auto& modifier : m_statsModifiers) modifier->ApplyModifier(*m_curUnitDesc, *m_unitDesc);

    if (!IsInState<UnitStandGuard>()) m_rootState->Enter<UnitStandGuard>();
    if (m_hpBar) m_hpBar->BringToFront();
    RefreshHPBar();
}

// An attack goes on at the same fraction of its length.
void gUnit::CarryAnimationOver(vrMovie& next, const gUnitDesc& nextDesc) const {
    // A halted clip is matched by label, since frame numbers may differ between the two clips.
    if (!m_movie->IsPlaying()) return next.StopAt(m_movie->CurrentLabel());

    const gUnitDesc& old = *m_curUnitDesc;
    int frame = m_movie->CurrentFrame();
    if (frame >= old._attackStartFrame && frame <= old._attackEndFrame) {
        // With an old attack starting at frame 10 and lasting 20, frame 15 is a quarter through; a
        // new one starting at 30 and lasting 40 goes on at frame 40. Frames outside both attack
        // ranges are passed on unchanged.
        frame = ToInt((frame - old._attackStartFrame) / old._attackDuration * nextDesc._attackDuration +
                      nextDesc._attackStartFrame);
    } else if (frame >= old._climbAttackStartFrame && frame <= old._climbAttackEndFrame) {
        frame = ToInt((frame - old._climbAttackStartFrame) / old._climbAttackDuration *
                          nextDesc._climbAttackDuration +
                      nextDesc._climbAttackStartFrame);
    }
    next.PlayFrom(frame);
}

// The descriptors and the skills stay, for whoever still holds the unit or waits on one of them. A unit
// whose set-up threw is torn down as well, so each part is undone only if it was made.
void gUnit::Destroy() {
    // The hook runs first, while the unit still has its states, path and clip.
    if (fnUnitDestroyed) fnUnitDestroyed(*this);
    while (!m_auraList.empty()) RemoveAura(*m_auraList.front());
    for (const auto& skill : m_skills) skill->Destroy();
    while (!m_statsModifiers.empty()) RemoveStatsModifier(*m_statsModifiers.front());
    DeletePath();
    if (m_rootState) m_rootState->Destroy();
    if (m_debugText) ToggleDebugText();
    DestroyHPBar();
    m_curEdge = nullptr;
    if (m_projectile) HideProjectile();
    // The clip is shared and may outlive this unit, so its back pointer is cleared.
    if (m_movie) m_movie->owner = nullptr;
    gActor::Destroy();
}

void gUnit::Update() {
    m_rootState->Update();
    m_movie->Update(Time::fixedDeltaTime);
    ApplyVelocity();
    // Read after the states and the velocity have moved the unit, so that the bar and the depth
    // use this step's place.
    const Vec2 position = GetWorldPos();

    UpdateModifiers();
    for (const auto& skill : m_skills) skill->Update();
    // The last subtraction may end a little below 0, which IsAttackReady accepts as well.
    if (m_attackCooldown > 0) m_attackCooldown -= Time::fixedDeltaTime;
    Regenerate();
    UpdateDebugText();
    if (_bAttached) UpdateGridCell();  // the giant carries it from cell to cell
    if (IsProjectileFlying()) UpdateProjectile();
    if (m_hpBar) {
        m_hpBar->CentreOn(position + Vec2{0, m_hpBarY});
        // A giant takes its riders behind the scenery with it.
        m_hpBar->Cover(_bAttached && IGame::GetLayer(LAYER_BG).Contains(*m_movie));
    }
    UpdateDepth(position);
}

void gUnit::Think() {
    m_rootState->Think();
    for (const auto& aura : m_auraList) aura->Update();
}

bool gUnit::IsHero() const {
    return this == IGame::Game()->GetHero();
}

// The route and its start are stored before SetChild makes the state current, so it never starts
// without them.
void gUnit::FollowRoute(std::vector<gPathNode*> route, int startIndex) {
    auto& follow = m_rootState->GetState<UnitFollowWaypoint>();
    follow.SetWaypoint(std::move(route));
    follow.SetWaypointStart(startIndex);
    m_rootState->SetChild(&follow);
}

// The live rate holds the fraction of a hit point that is carried from step to step.
void gUnit::Regenerate() {
    gUnitDesc& live = *m_curUnitDesc;
    if (m_unitDesc->HPRegen == 0 || live.HP <= 0 || live.HP >= m_unitDesc->HP) return;

    // Once the live rate reaches 1.25, for example, 1 hit point is added and 0.25 is left for
    // later steps. The type's rate is what is added each time, as the live one serves as the
    // accumulator.
    live.HPRegen += m_unitDesc->HPRegen;
    const int whole = ToInt(live.HPRegen);
    if (whole == 0) return;
    live.HP = std::min(live.HP + whole, m_unitDesc->HP);
    live.HPRegen -= whole;
    RefreshHPBar();
}

void gUnit::PlayAnim(std::string_view label) {
    m_movie->PlayFrom(label);
}

void gUnit::GotoAnim(std::string_view label) {
    m_movie->StopAt(label);
}

void gUnit::StopAnim() {
    m_movie->stop();
}

void gUnit::StartAnim() {
    m_movie->play();
}

const std::string& gUnit::GetCurrentAnim() const {
    return m_movie->CurrentLabel();
}

// PlayAnim would jump back to the start of the label, so it is called only if another label is
// current or the clip has stopped.
void gUnit::KeepPlaying(std::string_view label) {
    if (GetCurrentAnim() != label || !m_movie->IsPlaying()) PlayAnim(label);
}

void gUnit::KeepWalking() {
    const bool bInWalkPose = GetCurrentAnim() == ANIM_WALK;
    if (AsGiant()) {
        if (!bInWalkPose) PlayAnim(ANIM_WALK);
    } else if (!bInWalkPose || !m_movie->IsPlaying()) {
        // From a random frame, so that a group does not march in step.
        const gUnitDesc& desc = *m_curUnitDesc;
        // With walk frames 10 to 20, a draw of 0.5 starts at frame 15. The length is kept from
        // going negative if the range is reversed.
        const int length = std::max(desc._walkEndFrame - desc._walkStartFrame, 0);
        m_movie->PlayFrom(desc._walkStartFrame + ToInt(Random::Next() * length));
    }
}

void gUnit::ShowRestingPose() {
    const bool bOnLadder = IsClimbing() && !IsRangedGarrison() && !IsFlying();
    GotoAnim(bOnLadder ? ANIM_CLIMB : ANIM_WALK);
}

void gUnit::FaceTowards(Vec2 worldPoint) {
    // On a giant, the clip may be mirrored by its parents as well.
    const bool bFacesLeft = m_movie->GetStageMatrix().a > 0;
    const double x = GetWorldPos().x;
    if (bFacesLeft ? x < worldPoint.x : x > worldPoint.x) m_movie->scaleX = -m_movie->scaleX;
}

void gUnit::CreateHPBar() {
    m_hpBar = std::make_unique<HitPointBar>(AsGiant() ? GIANT_HPBAR_LENGTH : HPBAR_LENGTH);
    m_hpBar->CentreOn(GetPosition() + Vec2{0, m_hpBarY});
}

void gUnit::DestroyHPBar() {
    m_hpBar.reset();
}

void gUnit::ShowHPBar(bool bVisible) {
    if (m_hpBar) m_hpBar->Show(bVisible);
}

void gUnit::RefreshHPBar() {
    // The cast avoids integer division: 30 of 120 hit points gives 0.25 and not 0.
    if (m_hpBar) m_hpBar->SetFraction(static_cast<double>(m_curUnitDesc->HP) / m_unitDesc->HP);
}

void gUnit::ToggleDebugText() {
    if (m_debugText) {
        m_debugText->RemoveFromParent();
        m_debugText.reset();
    } else {
        // This text is replaced by the names of the current states at the next UpdateDebugText.
        m_debugText = IGame::GetLayer(LAYER_OBJECT).AddNew<TextField>(TextFormat{}, "Yuhuu");
        m_debugText->SetPosition(GetPosition());
    }
}

void gUnit::UpdateDebugText() {
    if (!m_debugText) return;
    m_debugText->SetPosition(GetWorldPos());
    m_debugText->SetText(m_rootState->GetCompleteName());
}
