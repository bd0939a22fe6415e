/*
 * Damages one unit at once and then, at a fixed interval, searches around the last one struck for
 * the next. The list of struck units prevents repeats and also supplies both ends of the chain:
 * the big bolt stays on the front unit, and jumps start from the back one. After a search that
 * finds nothing, the spell waits for the big bolt to be flagged before it ends.
 */
#include "towers/gLightningSpell.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gActorMgr.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "towers/Overlays.h"
#include "towers/gChainLightning.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"

namespace {

constexpr double BIG_BOLT_TIME = 1;

}  // namespace

void gLightningSpell::InitLightning(gUnit* unit) {
    const Vec2 target = unit->GetWorldPos();
    InitSpell(target.x, target.y, nullptr);

    const auto clip = Overlays::Create<vrMovie>("mcLightningBig");
    // The origin is in the middle, so a clip 600 high aimed at y = 500 is centred on 200 and ends
    // at 500.
    clip->SetPosition(target.x, target.y - clip->Height() / 2);
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(clip);
    auto& bolt = IGame::Game()->GetActorMgr()->Spawn<gTimedActor>();
    bolt.InitTimedActor(clip, BIG_BOLT_TIME);
    m_bigLightning = &bolt;

    Strike(unit);
    SoundMgr::GetInstance().PlayOnce("lightning_loud");
}

void gLightningSpell::Strike(gUnit* unit) {
    m_units.push_back(unit);
    m_destPos = unit->GetWorldPos();
    unit->ApplyDamage(DAMAGE, ATTACK_MAGIC);
}

void gLightningSpell::Update() {
    // Once the unit is flagged for deletion, its last known position remains the centre of the
    // next search.
    if (!m_units.back()->bDelete) m_destPos = m_units.back()->GetWorldPos();
    FollowFirstTarget();

    if (m_bStopped) {
        if (m_bigLightning->bDelete) bDelete = true;
        return;
    }
    m_jumpTimer -= Time::fixedDeltaTime;
    if (m_jumpTimer <= 0) {
        m_bStopped = !JumpToNextUnit();
        m_jumpTimer = JUMP_INTERVAL;
    }
}

// The bolt is as tall as the screen, with its origin in the middle.
void gLightningSpell::FollowFirstTarget() {
    if (m_bigLightning->bDelete || m_units.front()->bDelete) return;
    m_bigLightning->GetMovie()->SetPosition(m_units.front()->GetWorldPos() - Vec2{0, SCREEN_HHEIGHT});
}

bool gLightningSpell::JumpToNextUnit() {
    gUnit* next = nullptr;
    double nearestSq = LARGEST_REAL;
    IGame::Game()->GetUnitMgr()->QueryAround(m_destPos, JUMP_HRADIUS, [&](gUnit& unit) {
        if (unit.GetParty() != PARTY_ENEMY || unit.IsDeadOrDeleted() ||
            unit.HasStateFlag(UNITSTATE_INVISIBLE))
            return;
        const double distanceSq = unit.GetWorldPos().SqDistance(m_destPos);
        if (distanceSq < nearestSq && std::ranges::count(m_units, &unit) == 0) {
            next = &unit;
            nearestSq = distanceSq;
        }
    });
    if (!next) return false;

    // Must be read before Strike, which appends the new unit and so changes back().
    gUnit* previous = m_units.back();
    Strike(next);
    // The damage has been dealt by now; without the previous unit only the connecting clip is left
    // out.
    if (!previous->bDelete)
        IGame::Game()->GetActorMgr()->Spawn<gChainLightning>().InitChainLightning(previous, next);
    return true;
}
