#pragma once

#include <memory>

#include "UnitStates/UnitAttackUnit.h"
#include "UnitStates/UnitGotoNode.h"
#include "UnitStates/UnitThrown.h"

class GiantAttackUnit;

// The top-level state of a unit that has no route: it takes the shortest way to the map's first goal, counts
// as having reached it, and walks off the map.
class UnitGotoGoal final : public UnitState {
public:
    explicit UnitGotoGoal(gUnit& unit);
    ~UnitGotoGoal() override;

    void OnBegin() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;
    bool SendMessage(const UnitMessage& message) override;

private:
    bool OnEngaged(gUnit& engager);

    UnitGotoNode m_gotoNode{Unit()};
    UnitAttackUnit m_attackUnit{Unit()};
    std::unique_ptr<GiantAttackUnit> m_giantAttack;  // only giants have one
    UnitThrown m_thrown{Unit()};
    bool m_bWalkingOff = false;
};
