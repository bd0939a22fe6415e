#pragma once

#include "UnitStates/UnitAttackGiant.h"
#include "UnitStates/UnitAttackUnit.h"
#include "UnitStates/UnitFalling.h"
#include "UnitStates/UnitThrown.h"

// The hero's order to attack: one unit or giant is pursued however far it goes, through falls and throws.
class UnitKillUnit final : public UnitState {
public:
    using UnitState::UnitState;

    void SetTarget(gUnit* target) { m_target = target; }
    gUnit* GetTarget() const { return m_target; }

    void OnBegin() override;
    void OnChildFinished(AIState* child) override;
    void Think() override;
    bool SendMessage(const UnitMessage& message) override;

private:
    void StartMishap(UnitState& mishap);

    UnitAttackUnit m_attackUnit{Unit()};
    UnitAttackGiant m_attackGiant{Unit()};
    UnitFalling m_falling{Unit()};
    UnitThrown m_thrown{Unit()};
    gUnit* m_target = nullptr;
    bool m_bMishap = false;  // a fall or a throw is just taking over
};
