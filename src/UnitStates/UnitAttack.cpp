/*
 * Carries out a single attack, from the readiness check to the end of the swing or the
 * projectile's flight. OnBegin starts the cooldown and the animation, and Update waits for the hit
 * frame, strikes or shoots once and then waits for the end. Strike puts damage, instant kill,
 * ailments and achievements in order. The target is cleared in OnEnd, so it has to be set again
 * before each attack.
 */
#include "UnitStates/UnitAttack.h"

#include "core/IGame.h"
#include "core/gActorMgr.h"
#include "core/gGame.h"
#include "core/gTimedActor.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "platform/Random.h"
#include "platform/display/Library.h"
#include "units/UnitEffects.h"
#include "units/gUnit.h"

namespace {

constexpr double CRITICAL_CHANCE = 0.2;
constexpr int CRITICAL_FACTOR = 2;
constexpr double INSTANT_KILL_CHANCE = 0.15;
constexpr int NUM_SOUND_PHASES = 3;  // so that units of one type do not all make the same sound together

void ShowCriticalText(Vec2 position) {
    constexpr double SECONDS = 1;
    constexpr double RISE_SPEED = 30.0 / FPS;
    auto text = Library::Create<vrMovie>("mcCriticalText");
    text->SetPosition(position);
    // The layer shows the text, while the timed actor below moves it and limits its life: at this
    // speed it rises 30 units in its one second.
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(text);
    auto& actor = IGame::Game()->GetActorMgr()->Spawn<gTimedActor>();
    actor.InitTimedActor(std::move(text), SECONDS);
    actor.SetVelocity({0, -RISE_SPEED});
}

}  // namespace

UnitAttack::UnitAttack(gUnit& unit)
    : UnitState(unit), _iAttackSound(static_cast<std::size_t>(Random::Next() * NUM_SOUND_PHASES)) {}

void UnitAttack::OnBegin() {
    gUnit& unit = Unit();
    m_bHit = false;
    if (!m_target) return Finish();
    if (!(unit._tower && unit.IsSiege())) unit.FaceTowards(m_target->GetWorldPos());
    // Leaves before the cooldown starts, so a refused attack costs nothing. m_bAttacking is still
    // false then, which keeps OnEnd from resetting a cooldown that is running.
    if (!unit.IsAttackReady() || unit.IsProjectileFlying()) return Finish();

    unit.StartAttackCooldown();
    // A unit without a climbing attack, marked by a start frame of 0, uses the standing one even
    // off a walk edge.
    m_bStanding = unit.IsOnWalkEdge() || unit.IsRangedGarrison() || Stats()._climbAttackStartFrame == 0;
    unit.PlayAnim(m_bStanding ? ANIM_ATTACK : ANIM_CLIMBATTACK);
    if (unit.IsMelee()) {
        // One swing takes exactly one cooldown.
        const double length = m_bStanding ? Stats()._attackDuration : Stats()._climbAttackDuration;
        // A swing of length 1 with an interval of 2 plays at half speed. OnEnd sets the speed back
        // to 1, so it does not carry over into other animations.
        Movie().SetSpeed(length / unit.GetAttackInterval());
    } else {
        m_bAttacking = true;
        Movie().SetSpeed(1);
        if (Clip* muzzle = GetMuzzle()) muzzle->GotoAndPlay(ANIM_ATTACK);
    }
}

void UnitAttack::OnEnd() {
    gUnit& unit = Unit();
    unit.ShowRestingPose();
    if (unit.IsRangedGarrison()) {
        if (m_bAttacking && !m_bHit) unit.Cooldown();  // a shot that never left costs no time
        if (Clip* muzzle = GetMuzzle()) muzzle->GotoAndStop(1);
    }
    Movie().SetSpeed(1);
    m_target = nullptr;
    m_bAttacking = false;
}

void UnitAttack::Update() {
    gUnit& unit = Unit();
    if (m_bHit) {
        const std::string& pose = unit.GetCurrentAnim();
        // A melee attack is over when the clip reaches an end label, a ranged one when its
        // projectile is no longer in flight.
        const bool bOver = unit.IsMelee() ? pose == ANIM_ATTACK_END || pose == ANIM_CLIMBATTACK_END
                                          : !unit.IsProjectileFlying();
        if (bOver) Finish();
    } else if (Movie().CurrentFrame() >=
               (m_bStanding ? Stats()._attackHitFrame : Stats()._climbAttackHitFrame)) {
        m_bHit = true;
        if (unit.IsMelee()) {
            Strike(*m_target);
        } else {
            unit.CreateProjectile(*m_target);
        }
        PlayAttackSound();
    }
}

Clip* UnitAttack::GetMuzzle() const {
    // Null for all but siege units, and possibly for those too, so callers check it.
    return Unit().IsSiege() ? Movie().FindChild<Clip>("muzzle") : nullptr;
}

void UnitAttack::Strike(gUnit& target) {
    // Rolled before the instant kill, so the critical text can show even when the skull decides
    // the blow.
    const int damage = RollDamage();
    if (RollInstantKill(target) || target.IsDead()) return;

    target.ApplyDamage(damage, Unit().GetHitType());
    // A target that was already dead has been turned away above, so what follows counts only
    // deaths caused by this blow.
    if (!target.IsDead()) return Unit().ApplyAttackAilment(target);
    gUtil::AcvDeathOnAirIncrement(&target);
    if (target.AsGiant() && Unit().IsHero()) UnitEffects::CountDeed(ACV_THEGIANTKILLER);
}

int UnitAttack::RollDamage() {
    // A roll of 0.15 is critical and one of 0.5 is not. A critical hit turns a damage of 10 into
    // 20.
    if (!Stats().HaveAbility(CRITICALHIT_BIT) || Random::Next() > CRITICAL_CHANCE)
        return Stats().AttackDamage;
    ShowCriticalText(Unit().GetPointAboveHead());
    return CRITICAL_FACTOR * Stats().AttackDamage;
}

bool UnitAttack::RollInstantKill(gUnit& target) {
    if (!Stats().HaveAbility(INSTANTKILL_BIT) || Random::Next() > INSTANT_KILL_CHANCE) return false;
    // The target gets to dodge only after the roll has succeeded. A dodge averts the kill alone:
    // Strike goes on with the ordinary damage.
    if (target.TryDodge()) return false;
    const Vec2 above = target.GetPointAboveHead();
    gUtil::CreateInstantKillSkull(above.x, above.y);
    target.Kill();
    return true;
}

void UnitAttack::PlayAttackSound() {
    const std::vector<std::string>& sounds = Stats().AttackSounds;
    if (sounds.empty()) return;
    // Wraps round after the last sound, and also catches a random start beyond a short list: with
    // 2 sounds, a start at 2 becomes 0.
    if (_iAttackSound >= sounds.size()) _iAttackSound = 0;
    SoundMgr::GetInstance().PlaySound(sounds[_iAttackSound++]);
}
