/*
 * StartEmitter looks up an emitter by name in the data bank and creates it on a layer of the
 * running game, so a game must have been launched first.
 */
#pragma once

#include <memory>
#include <string>

#include "core/IGame.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "krenn/kMath.h"
#include "krenn/vrParticleMgr.h"

// The stage's y grows downwards, so the negative quarter turn points up.
inline constexpr double EMIT_UP = -kMath::RAD90;
inline constexpr double EMIT_DOWN = kMath::RAD90;

// Starts an emitter of the emitter table at a point of the world.
inline std::shared_ptr<vrEmitter> StartEmitter(const std::string& name, Vec2 position,
                                               double radians = EMIT_UP, int layer = LAYER_OBJECT) {
    return IGame::Game()->GetParticleMgr()->CreateEmitter(gDataBank::GetInstance().GetEmitterDesc(name),
                                                          position, radians, IGame::GetLayer(layer));
}
