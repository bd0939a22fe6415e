#pragma once

#include "core/Constants.h"
#include "towers/gSelectEdgeState.h"

class gUnit;

// Picks the target of an order: the crosshair gives way to an attack cursor over a unit of the wanted party.
// In unit-only mode there is no crosshair, only a click on such a unit is reported, and a cancel is not.
class gSelectCommandTarget : public gSelectEdgeState {
public:
    void InitSelectCommandTarget(std::shared_ptr<vrMovie> crosshair, Party targetParty, bool bUnitOnly);
    gUnit* GetClickedUnit() const { return m_hoverUnit; }
    void SetIncludeFlyingUnit(bool bInclude) { m_bFlyingUnit = bInclude; }

    void Destroy() override;
    void Update() override;
    void OnMouseDown(double x, double y) override;
    void OnMouseUp(double x, double y) override;

private:
    bool Qualifies(gUnit* unit) const;

    std::shared_ptr<vrMovie> m_unitCursor;
    Party m_targetParty = PARTY_NONE;
    bool m_bUnitOnly = false;
    gUnit* m_hoverUnit = nullptr;
    bool m_bMouseDown = false;
    bool m_bFlyingUnit = false;
};
