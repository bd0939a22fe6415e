#pragma once

#include "UnitStates/UnitFollowWaypoint.h"

class gTowerSpot;

// An enemy that holds a tower spot with its gang. It stands still, fights whoever attacks any of them from
// near the spot, and returns to its post. The last of the gang to die frees the spot.
class UnitGuardTower final : public UnitFollowWaypoint {
public:
    using UnitFollowWaypoint::UnitFollowWaypoint;

    void SetTowerSpot(gTowerSpot* spot, gPathEdge* postEdge, Vec2 postPoint);
    void AddGang(gUnit* fellow) { m_gang.push_back(fellow); }
    void RemoveGang(gUnit* fellow);

    void OnBegin() override {}
    void OnEnd() override;
    void OnChildFinished(AIState* child) override;
    void Think() override;
    bool SendMessage(const UnitMessage& message) override;
    void Destroy() override;

private:
    bool IsNearSpot(const gUnit& unit) const;
    void ReturnToPost();
    void LeaveGang();

    UnitGotoEdgePoint m_returnToPost{Unit()};
    gTowerSpot* m_towerSpot = nullptr;
    EdgePoint m_post;
    std::vector<gUnit*> m_gang;
};
