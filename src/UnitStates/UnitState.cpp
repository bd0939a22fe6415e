/*
 * Helpers that pass movement, clip and descriptor requests from a state to its unit.
 */
#include "UnitStates/UnitState.h"

#include "platform/Random.h"
#include "units/gUnit.h"

vrMovie& UnitState::Movie() const {
    return *Unit().GetMovie();
}

const gUnitDesc& UnitState::Stats() const {
    return Unit().GetCurUnitDesc();
}

void UnitState::MoveTo(Vec2 point, double speed) const {
    Unit().MoveDir(point.x, point.y, speed);
}

void UnitState::Halt() const {
    Unit().SetVelocity({});
}

void UnitState::MatchAnimToSpeed() const {
    const double baseSpeed = Unit().GetUnitDesc().Speed;
    // Speed 3 against a base of 2 plays at 1.5, and a base of zero plays at normal speed.
    Movie().SetSpeed(baseSpeed > 0 ? Stats().Speed / baseSpeed : 1);
}

double UnitState::EitherWay(double speed) {
    return Random::Next() < 0.5 ? -speed : speed;
}
