#pragma once

#include "UnitStates/UnitParachute.h"
#include "UnitStates/UnitTravel.h"

// Takes a unit to a node, leg by leg: walking, climbing, or gliding down what it would otherwise climb. It
// finishes only on arrival; while there is no path it searches again every step, or drowns if it is in
// water.
class UnitGotoNode final : public UnitTravel {
public:
    using UnitTravel::UnitTravel;

    void SetTarget(gPathNode* node);
    gPathNode* GetTargetNode() const { return m_targetNode; }

    void OnBegin() override { m_bArrived = false; }
    void OnEnd() override;
    void OnChildFinished(AIState* child) override;
    void Update() override;

private:
    gPathNode* GetNearestNode() const;
    void FindPath();
    void StartNextLeg();
    void StartLeg(gPathEdge* nextEdge, gPathNode* node);

    UnitParachute m_parachute{Unit()};
    gPathNode* m_targetNode = nullptr;
};
