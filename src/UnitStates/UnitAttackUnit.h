#pragma once

#include <array>

#include "UnitStates/UnitAttack.h"
#include "UnitStates/UnitGotoEdgePoint.h"
#include "UnitStates/UnitRotateMuzzle.h"

// A fight with one unit. Whoever can move comes into reach and attacks until the target is gone; a ranged
// garrison unit fires one shot from where it stands. An interrupt ends the fight after the current attack.
// A fight in which neither side is being worn down is a stalemate: it ends, and the two leave each other
// alone from then on, so that no battle waits for ever on a duel that nobody wins.
class UnitAttackUnit final : public UnitState {
public:
    using UnitState::UnitState;

    void SetTarget(gUnit* target);
    gUnit* GetTarget() const { return m_target; }

    void OnBegin() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;

private:
    bool IsTargetGone() const;
    // Once the target has fallen: what its fall tells of this unit.
    void NoteOutcome();
    bool IsStalemate();
    bool CanAttack() const { return IsInAttackDistance() && CanAttackRoom(); }
    bool IsInAttackDistance() const;
    bool IsInMeleeReach() const;
    bool IsInMeleeAttackDistance() const;
    bool IsInRangedAttackDistance() const;
    bool CanAttackRoom() const;

    void Approach();
    void AimApproach();
    void DoAttack();
    void AttackOrCloseIn(bool bInReach);
    void OnAttackEnded();

    UnitGotoEdgePoint m_gotoEdgePoint{Unit()};
    UnitAttack m_attack{Unit()};
    UnitRotateMuzzle m_rotateMuzzle{Unit()};
    gUnit* m_target = nullptr;
    double m_attackDistance = 0;
    int m_counter = 0;
    // One side's lowest hit points between the latest looks at how the fight goes, the oldest first, with
    // the time fought at each of those looks, and its lowest since the last look.
    struct HpLooks {
        static constexpr int KEPT = 6;
        static constexpr int FIRST_KEPT = 3;  // lowests, before the hit points that the fight began with go
        std::array<int, KEPT> Hp{};
        std::array<double, KEPT> At{};
        int Count = 0;
        int Lowest = 0;
        bool bBegan = false;  // the oldest kept is what the fight began with

        void Restart(int hp);
        void See(int hp);
        bool IsWornDown(double now) const;
        void Add(int hpNow, double now);
    };
    HpLooks m_ownLooks;
    HpLooks m_targetLooks;
    double m_fought = 0;     // the time spent trading blows, up to the last look
    double m_sinceLook = 0;  // and since
    bool m_bUnhurt = false;  // this side was not being worn down at the last look
};
