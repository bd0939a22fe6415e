#pragma once

#include "platform/Vec2.h"
#include "units/gUnitSkill.h"

class gSelectMeteorTgt;
class vrMovie;

// The player picks a point on a path, and an arrow flies there and explodes for Var1 siege damage, throwing
// enemies and setting off boulders, hay and explosives.
class gBlazingShotSkill final : public gUnitSkill {
public:
    void Activate() override;
    void Update() override;
    void Destroy() override;

private:
    void OnTargetSelected(Vec2 point);
    void ShootArrow();
    bool HasArrowArrived() const;
    void Explode();
    void RemoveArrow();

    std::shared_ptr<vrMovie> m_arrow;
    gSelectMeteorTgt* m_selTgtState = nullptr;
    Vec2 m_velocity;
    Vec2 m_targetPos;
};
