#pragma once

#include <memory>
#include <vector>

#include "UnitStates/UnitAttackUnit.h"
#include "UnitStates/UnitFalling.h"
#include "UnitStates/UnitGotoNode.h"
#include "UnitStates/UnitLocked.h"
#include "UnitStates/UnitPerformSkill.h"
#include "UnitStates/UnitStunned.h"
#include "UnitStates/UnitTeleport.h"
#include "UnitStates/UnitThrown.h"

class GiantAttackUnit;

// The top-level state of every enemy on its way to the castle. It walks its waypoints in turn, fights whoever
// engages it, fires its skills, and resumes after whatever happens to it. Past the last waypoint it walks on,
// and has reached the goal once it is off the map.
class UnitFollowWaypoint : public UnitState {
public:
    using Waypoints = std::vector<gPathNode*>;

    explicit UnitFollowWaypoint(gUnit& unit);
    ~UnitFollowWaypoint() override;

    void SetWaypoint(Waypoints route) { m_route = std::move(route); }
    // An index beyond the route stands for its last node.
    void SetWaypointStart(int index);
    const Waypoints& GetWaypoint() const { return m_route; }
    // The waypoint that the unit is heading for; the route's length once it is done.
    int GetCurWaypointNodeIndex() const { return m_index; }

    void OnBegin() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;
    void Think() override;
    bool SendMessage(const UnitMessage& message) override;

protected:
    void FindEnemy();
    // A rider goes when its giant does. Returns whether it went.
    bool LeaveWithGiant();
    bool IsGiantAttack(const AIState* state) const;

    UnitGotoNode m_gotoNode{Unit()};
    UnitAttackUnit m_attackUnit{Unit()};
    std::unique_ptr<GiantAttackUnit> m_giantAttack;  // only giants have one
    UnitThrown m_thrown{Unit()};
    UnitFalling m_falling{Unit()};
    UnitStunned m_stunned{Unit()};
    UnitParachute m_parachute{Unit()};
    UnitTeleport m_teleport{Unit()};
    UnitPerformSkill m_performSkill{Unit()};
    UnitLocked m_locked{Unit()};

private:
    int NumWaypoints() const { return static_cast<int>(m_route.size()); }
    bool IsRouteDone() const { return m_index >= NumWaypoints(); }
    gPathNode* GetCurWaypoint() const { return m_route[static_cast<std::size_t>(m_index)]; }
    void PassWaypoint();
    void FindPlaceOnRoute();
    void WalkOff();

    void RateDistance();
    void ChooseRangedTarget();
    void FireSkill();

    void OnEngaged(gUnit& engager);
    void AnswerEngagementFromTheAir();
    void OnGiantAttackOrdered(const std::string& name);
    EdgePoint FindTeleportDestination(double distance) const;

    Waypoints m_route;
    int m_index = 0;
    bool m_bWalkingOff = false;
    Vec2 m_walkOffVelocity;
    gUnit* m_engagedInAir = nullptr;  // answered once the unit is down
};
