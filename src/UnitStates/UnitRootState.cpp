#include "UnitStates/UnitRootState.h"

#include "UnitStates/UnitDead.h"
#include "units/gUnit.h"

void UnitRootState::Update() {
    // A giant has a death of its own, which it enters when it is killed.
    if (!GetChild() && Unit().IsDead() && !Unit().AsGiant()) Enter<UnitDead>();
    BasicUpdate();
}
