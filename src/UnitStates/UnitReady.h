#pragma once

#include "UnitStates/UnitKillUnit.h"
#include "UnitStates/UnitPerformSkill.h"
#include "UnitStates/UnitStandGuard.h"

// The hero's top-level state: a guard without a tower, who takes orders to attack and to move and performs a
// skill. It looks for enemies by itself, except on its way to where it was sent.
class UnitReady final : public UnitStandGuard {
public:
    using UnitStandGuard::UnitStandGuard;

    void OnChildFinished(AIState* child) override;
    void Update() override;
    void Think() override;
    bool SendMessage(const UnitMessage& message) override;

protected:
    gUnit* GetEnemy() const override;

private:
    bool TakesOrders();
    void OrderAttack(gUnit& target);
    void OrderMove(const EdgePoint& destination);
    void WatchTarget();
    void PostNear(const gUnit& unit);
    void Settle();

    UnitKillUnit m_killUnit{Unit()};
    UnitPerformSkill m_performSkill{Unit()};
    bool m_bAutoMode = true;
    bool m_bSkillBegunInAir = false;
};
