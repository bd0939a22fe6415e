#pragma once

#include "towers/gSelectEdgeState.h"

class DisplayObject;

// Picks a point that something falling from the sky can reach. Under a roof the crosshair is struck out and a
// click does nothing.
class gSelectMeteorTgt : public gSelectEdgeState {
public:
    gSelectMeteorTgt();

    void Destroy() override;
    void Update() override;
    void OnMouseUp(double x, double y) override;

private:
    static bool OutsideGroundEdgeFilter(const gPathEdge* edge);
    bool IsTargetValid() const;

    std::shared_ptr<DisplayObject> m_disabledCursor;
};
