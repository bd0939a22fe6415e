#pragma once

#include <functional>
#include <memory>

#include "krenn/vrState.h"
#include "platform/Vec2.h"

class gUnit;
class vrMovie;

// Picks the enemy nearest to the pointer; giants are not among them. Without one the cursor is grey and a
// click does nothing. A cancel is not reported.
class gSelectUnitTarget : public vrState {
public:
    std::function<void(gUnit* unit, gSelectUnitTarget& state)> SelectedCb;

    void InitSelectUnitTarget();
    void Destroy() override;
    void Update() override;
    void OnMouseUp(double x, double y) override;

private:
    void QueryUnitCb(gUnit& unit, Vec2 mouse, double& nearestSq);

    std::shared_ptr<vrMovie> m_unitCursor;
    gUnit* m_targetUnit = nullptr;
};
