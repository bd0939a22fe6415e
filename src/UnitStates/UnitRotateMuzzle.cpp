/*
 * Turns the barrel toward the target by at most TURN_SPEED degrees a step, which makes 135 a
 * second.
 */
#include "UnitStates/UnitRotateMuzzle.h"

#include "krenn/kMath.h"
#include "krenn/kUtil.h"
#include "units/gUnit.h"

namespace {

constexpr double TURN_SPEED = 135.0 / FPS;

}  // namespace

void UnitRotateMuzzle::Update() {
    DisplayObject& muzzle = Movie().Child("muzzle");
    const double aim =
        kMath::RadToDeg((m_target->GetProjectileTargetingPos() - Unit().GetWorldPos()).Angle());
    // An angle this small is closed in one step, so the barrel cannot overshoot and swing back.
    if (std::abs(kMath::CalcMinDeg(muzzle.Rotation(), aim)) <= TURN_SPEED) {
        muzzle.SetRotation(aim);
        Finish();
    } else {
        muzzle.SetRotation(muzzle.Rotation() + kUtil::CalcTurnDeg(muzzle.Rotation(), aim, TURN_SPEED));
    }
}
