/*
 * Sets up a prop and lets the first damage switch it from idle to active, whatever the amount or
 * kind. The switch picks the effects and the state that the root state enters, and Update then
 * runs that state.
 */
#include "units/gEnvironmentUnit.h"

#include "UnitStates/EnvUnitBurning.h"
#include "UnitStates/EnvUnitFalling.h"
#include "UnitStates/EnvUnitRootState.h"
#include "core/Emitters.h"
#include "core/IGame.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "krenn/kMath.h"
#include "units/UnitEffects.h"

void gEnvironmentUnit::InitEnvironmentUnit(EnvObjectKind type, std::shared_ptr<vrMovie> movie, double x,
                                           double y) {
    m_party = PARTY_ENVIRONMENT;
    m_type = type;
    m_movie = std::move(movie);
    m_movie->SetPosition(x, y);
    // The depth is taken from y less the height: 260 for a movie 40 high at y 300.
    m_movie->Depth = y - m_movie->Height();
    IGame::GetInstance()->AddToSortList(*m_movie);
    m_rootState = std::make_unique<EnvUnitRootState>(*this, type == ENVOBJ_BOULDER);
}

bool gEnvironmentUnit::ApplyDamage(int /*damage*/, AttackKind /*type*/) {
    if (m_state == STATE_ACTIVE) return true;
    // Set before the effects start, so that damage arriving during them would find the object
    // already active.
    m_state = STATE_ACTIVE;

    switch (m_type) {
    case ENVOBJ_BOULDER:
        m_rootState->Enter<EnvUnitFalling>();
        StartEmitter("RockDebris", GetPosition(), 0);
        UnitEffects::CountDeed(ACV_STONED);
        break;
    case ENVOBJ_EXPLOSIVES:
        SoundMgr::GetInstance().PlaySound("explosion2");
        StartEmitter("CrateWoodDebris", GetPosition(), EMIT_UP);
        gUtil::CreateExplosion(m_movie->x, m_movie->y);
        UnitEffects::CountDeed(ACV_KABOOM);
        m_rootState->Enter<EnvUnitBurning>();
        break;
    case ENVOBJ_HAY:
        UnitEffects::CountDeed(ACV_BURNHAYBURN);
        m_rootState->Enter<EnvUnitBurning>();
        break;
    }
    return true;
}

void gEnvironmentUnit::Update() {
    // The state runs before the movement, so a velocity that it sets takes effect in the same
    // frame.
    m_rootState->Update();
    ApplyVelocity();
}
