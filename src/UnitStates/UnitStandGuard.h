#pragma once

#include "UnitStates/UnitAttackGiant.h"
#include "UnitStates/UnitAttackUnit.h"
#include "UnitStates/UnitFalling.h"
#include "UnitStates/UnitLocked.h"
#include "UnitStates/UnitThrown.h"

// The top-level state of a tower's garrison. A melee unit holds a post, goes after the enemies and giants
// that come into the tower's range, and comes back; a ranged one fights from where the tower put it.
class UnitStandGuard : public UnitState {
public:
    explicit UnitStandGuard(gUnit& unit);

    // The post, in world coordinates. A fight under way is broken off for it.
    void SetPosition(Vec2 point, gPathEdge* edge);

    void OnBegin() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;
    void Think() override;
    bool SendMessage(const UnitMessage& message) override;

protected:
    virtual gUnit* GetEnemy() const;
    // The living unit that it is fighting, and whom that one is fighting.
    gUnit* GetOpponent() const;
    gUnit* GetEnemyTarget() const;
    void FindEnemy();
    void CheckEnemyMountingGiant();
    void HandleAttackGiant(gGiant& giant);
    void NotifyAttackedGiant();

    bool DrownIfInWater();
    void LetGoOfLostGiant();

    Vec2 m_position;  // in world coordinates, on m_edge
    gPathEdge* m_edge = nullptr;
    UnitGotoEdgePoint m_gotoEdgePoint{Unit()};
    UnitAttackUnit m_attackUnit{Unit()};
    UnitAttackGiant m_attackGiant{Unit()};
    UnitClimbTo m_climbTo{Unit()};
    UnitFalling m_falling{Unit()};
    UnitThrown m_thrown{Unit()};
    UnitLocked m_locked{Unit()};

private:
    void AimAtPost(bool bKeepLane);
    void OnWalkEnded();
    void OnFightEnded();
    void StartFight(gUnit& enemy);
    void StartGiantAttack(gGiant& giant);
    void WatchMeleeTarget();
    void WatchRangedTarget();
    bool WantsAnotherEnemy(bool bWasFighting);

    double m_msgCounter = 0;  // seconds since the giant under attack was last provoked
};
