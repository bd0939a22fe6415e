#pragma once

#include <vector>

#include "platform/Vec2.h"
#include "units/gUnitSkill.h"

class gPathNode;

// With at least Var2 pixels of its route ahead, the owner raises Var1 skeletons in front of itself. They can
// be hit while they rise, but are not stepped by the unit manager until they stand.
class gSummonSkeletonSkill final : public gUnitSkill {
public:
    static constexpr double SUMMON_DISTANCE = 50;

    void Activate() override;
    void Update() override;
    void Destroy() override;

private:
    bool ShouldActivate() const;
    void SummonSkeleton();
    Vec2 FindSummoningPoint() const;
    void Raise(Vec2 point, gPathNode* goal);
    void ReleaseSkeletons();

    std::vector<gUnit*> m_skeletons;
};
