#pragma once

#include <vector>

#include "platform/Vec2.h"
#include "units/gUnitSkill.h"

class gPathEdge;
class gPathNode;
class vrMovie;

// The player picks a direction, and a ball runs Var1 pixels along the paths that way. It deals Var2 magic
// damage to every enemy that it passes, and throws it.
class gPathBlasterSkill final : public gUnitSkill {
public:
    void Activate() override;
    void Update() override;
    void Destroy() override { DestroyProjectile(); }

private:
    void OnSelectDirectionResult(bool bCancelled, Vec2 direction);
    void PerformPathBlaster();
    void SetProjectileEdge(gPathEdge* edge, Vec2 heading);
    void Blast();
    void TurnAtNode();
    void DestroyProjectile();

    std::shared_ptr<vrMovie> m_projectile;
    gPathEdge* m_curEdge = nullptr;
    gPathNode* m_nextNode = nullptr;
    Vec2 m_nextPosition;
    Vec2 m_velocity;
    double m_distanceTravelled = 0;
    std::vector<const gUnit*> m_hitUnits;
};
