/*
 * Drops three clips from above the map, holds each to its own column and speeds it up until it
 * reaches the target's height and explodes. The target is read anew on each update, so the columns
 * shift along with it. Kills are counted by a callback during the explosions and passed on
 * together, once the last meteor has landed. Destroy clears away whatever is still falling.
 */
#include "towers/gMeteorSpell.h"

#include "core/AchievementMgr.h"
#include "core/Emitters.h"
#include "core/QuickZemb.h"
#include "core/gActorMgr.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "krenn/kUtil.h"
#include "towers/Overlays.h"
#include "units/gUnit.h"
#include "world/gMap.h"

namespace {

constexpr double COLUMN_SPACING = 20;
constexpr double COLUMN_JITTER = 3;
constexpr double LAUNCH_SHIFT = -40;  // made up in the first step
constexpr double STAGGER = 100;       // how much higher each later meteor starts
constexpr double MIN_SPEED = 200.0 / FPS;
constexpr double MAX_SPEED = 250.0 / FPS;

constexpr double SHAKE_TIME = 0.3;
constexpr double SHAKE_STRENGTH = 10;
constexpr ThrowForce BLAST{{5, -10}, 0.9};

// The hits are counted while at least one of the two achievements is missing; once both are there,
// no callback is attached.
bool AreKillsWanted() {
    const auto& achievements = IGame::Game()->GetGameData()->Achievements;
    return !achievements.contains(ACV_DEATHFROMABOVE) || !achievements.contains(ACV_DEEPIMPACT);
}

}  // namespace

void gMeteorSpell::InitSpell(double x, double y, gLimb* limb) {
    gSpell::InitSpell(x, y, limb);

    // The middle one lands first, and then the two sides in either order.
    const bool bLeftFirst = Random::Next() < 0.5;
    // With the left side first, the extra heights are 100 on the left, 0 in the middle and 200 on
    // the right.
    Launch(x, -COLUMN_SPACING, bLeftFirst ? STAGGER : 2 * STAGGER);
    Launch(x, 0, 0);
    Launch(x, COLUMN_SPACING, bLeftFirst ? 2 * STAGGER : STAGGER);
    SoundMgr::GetInstance().PlayOnce("meteor_fly");
}

void gMeteorSpell::Launch(double x, double offset, double extraHeight) {
    // The jitter is stored as part of the offset, so a meteor keeps to one column: the left one
    // lies between -23 and -17.
    offset += kMath::RandomRange(-COLUMN_JITTER, COLUMN_JITTER);
    const auto clip = Overlays::Create<vrMovie>("mcMeteor", Overlays::FRONT_DEPTH);
    clip->SetRotation(90);
    clip->SetPosition(x + LAUNCH_SHIFT + offset,
                      IGame::Game()->GetMap()->GetBounds().y - clip->Height() - extraHeight);
    Overlays::Show(*clip, LAYER_OBJECT);

    gActor& actor = IGame::Game()->GetActorMgr()->Spawn();
    actor.Initialize(clip);
    actor.SetVelocity({0, kMath::RandomRange(MIN_SPEED, MAX_SPEED)});
    m_meteors.push_back(
        {&actor,
         offset,
         {StartEmitter("MeteorTail", clip->Position()), StartEmitter("MeteorSmoke", clip->Position())}});
}

void gMeteorSpell::Update() {
    const Vec2 target = TrackTarget();
    // Going backwards allows the entry at i to be removed without skipping one that is still to be
    // visited.
    for (std::size_t i = m_meteors.size(); i-- > 0;) {
        const Meteor& meteor = m_meteors[i];
        vrMovie& clip = *meteor.Actor->GetMovie();
        // The sideways speed is the whole remaining distance, covered in one step: for a target at
        // 300, an offset of 20 and a clip at 280, it is 40. The fall only gains ACCELERATION.
        meteor.Actor->SetVelocity(
            {target.x + meteor.Offset - clip.x, meteor.Actor->GetVelocity().y + ACCELERATION});
        for (const auto& tail : meteor.Tails) tail->Position = clip.Position();
        if (clip.y < target.y) continue;

        // A step can carry the clip past the target, so it is put back to centre the blast at the
        // target's height.
        clip.y = target.y;
        Explode(clip.Position());
        // This has to precede the removal below, because meteor refers to an element of the
        // vector.
        meteor.Remove();
        kUtil::RemoveUnordered(m_meteors, i);
    }

    if (m_meteors.empty()) {
        bDelete = true;
        ReportKills();
    }
}

void gMeteorSpell::Explode(Vec2 point) {
    gGame& game = *IGame::Game();
    gUtil::CreateExplosion(point.x, point.y);
    game.ShakeCamera(SHAKE_TIME, SHAKE_STRENGTH);

    gUnit::AreaEffects effects{.Throw = BLAST};
    if (AreKillsWanted())
        effects.HitUnitCb = [this](gUnit& unit, bool bKilled) { OnHitUnit(&unit, bKilled); };
    gUnit::DamageArea(Rect::Around(point, 2 * METEOR_RADIUS, 2 * METEOR_RADIUS),
                      game.GetGameData()->MeteorDamage, PARTY_ENEMY | PARTY_ENVIRONMENT, ATTACK_MAGIC,
                      effects);

    StartEmitter("DarkRockDebris", point);
    SoundMgr::GetInstance().PlayOnce("meteor_hit");
}

void gMeteorSpell::OnHitUnit(gUnit* unit, bool bKilled) {
    if (bKilled) ++(unit->AsGiant() ? m_giantKillCount : m_killCount);
}

// Runs only after the last landing, so a spell destroyed in mid-fall reports nothing. Giants are
// left out of the QuickZemb total.
void gMeteorSpell::ReportKills() const {
    AchievementMgr& achievements = *IGame::Game()->GetAchievementMgr();
    if (m_killCount > 0) achievements.IncrementCounter(ACV_DEATHFROMABOVE, m_killCount);
    if (m_giantKillCount > 0) achievements.IncrementCounter(ACV_DEEPIMPACT, m_giantKillCount);
    if (QuickZemb::bOnZemb) QuickZemb::KillsWithMeteor += m_killCount;
}

void gMeteorSpell::Destroy() {
    for (const Meteor& meteor : m_meteors) meteor.Remove();
    m_meteors.clear();
    gSpell::Destroy();
}

// The actor was spawned by the actor manager, so it is flagged here and not freed.
void gMeteorSpell::Meteor::Remove() const {
    Actor->bDelete = true;
    for (const auto& tail : Tails) tail->Time = 0;
}
