/*
 * Moves a childless dead unit into UnitDead before the basic update.
 */
#include "UnitStates/UnitRootState.h"

#include "UnitStates/UnitDead.h"
#include "units/gUnit.h"

void UnitRootState::Update() {
    if (!GetChild() && Unit().IsDead()) Enter<UnitDead>();
    BasicUpdate();
}
