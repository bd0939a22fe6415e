/*
 * Crossfades a clip into its burned frame while hurting the enemies around it. OnBegin places a
 * hidden burned copy over the clip and takes the length of the burn from the flame emitter. Update
 * derives both alphas from the one timer, and Think deals the damage in portions. OnEnd and
 * Destroy both go through PutOut, so the copy and the shared sound are released whichever way the
 * state ends.
 */
#include "UnitStates/EnvUnitBurning.h"

#include "core/Emitters.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "engine/SoundMgr.h"
#include "krenn/kMath.h"
#include "krenn/vrParticleMgr.h"
#include "platform/display/Library.h"
#include "units/UnitEffects.h"
#include "units/gUnit.h"

namespace {

constexpr const char* BURNED = "burned";
constexpr const char* FIRE_SOUND = "fire";

}  // namespace

void EnvUnitBurning::OnBegin() {
    const vrMovie& clip = Movie();
    const Rect box = clip.LocalBounds();
    // Twice the clip's box in both directions, centred on the box sideways and on clip.y
    // vertically. A box 40 wide that starts at -20 gives an area from clip.x - 40 to clip.x + 40.
    m_area = {clip.x + box.x - box.width / 2, clip.y - box.height, 2 * box.width, 2 * box.height};

    m_overlay = Library::Create<vrMovie>(clip.ClassName());
    m_overlay->CopyTransform(clip);
    m_overlay->alpha = 0;
    m_overlay->StopAt(BURNED);
    clip.Parent()->AddChild(m_overlay);

    const auto flames = StartEmitter("HayFire", clip.Position(), 0);
    flames->Direction = Vec2::FromAngle(kMath::DegToRad(clip.Rotation()));
    SoundMgr::GetInstance().PlayShared2(FIRE_SOUND, 0, true);
    m_duration = m_timer = flames->EmitterDesc->Duration;
}

void EnvUnitBurning::OnEnd() {
    Movie().StopAt(BURNED);
    Movie().alpha = 1;
    PutOut();
}

void EnvUnitBurning::Destroy() {
    PutOut();
    UnitState::Destroy();
}

void EnvUnitBurning::PutOut() {
    // The overlay doubles as the flag for a burning fire, so a second call stops here and the
    // shared sound is stopped once for each start.
    if (!m_overlay) return;
    m_overlay->RemoveFromParent();
    m_overlay.reset();
    SoundMgr::GetInstance().StopShared(FIRE_SOUND);
}

void EnvUnitBurning::Update() {
    if (CountDown(m_timer)) {
        m_timer = 0;
        Finish();
    }
    // With 3 of 4 seconds left the clip is at 0.75 and the burned copy at 0.25.
    Movie().alpha = m_timer / m_duration;
    m_overlay->alpha = 1 - Movie().alpha;
}

void EnvUnitBurning::Think() {
    int kills = 0;
    // Spreads HAYFIRE_DAMAGE over the burn on the basis of two calls a second: a total of 100 over
    // 5 seconds makes 10 a call.
    gUnit::DamageArea(m_area, ToInt(HAYFIRE_DAMAGE / (2 * m_duration)), PARTY_ENEMY, ATTACK_MELEE,
                      {.HitUnitCb = [&](gUnit&, bool bKilled) { kills += bKilled; }});
    Unit().ShiftThinkFrame();
    if (kills > 0 && !IGame::Game()->GetGameData()->Achievements.contains(ACV_LETSTOAST)) {
        UnitEffects::CountDeed(ACV_LETSTOAST, kills);
    }
}
