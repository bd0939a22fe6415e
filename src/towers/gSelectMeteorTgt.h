#pragma once

#include "towers/gSelectEdgeState.h"

class DisplayObject;

// Picks a point that something falling from the sky can reach. Under a roof the crosshair is struck out and a
// click does nothing.
class gSelectMeteorTgt : public gSelectEdgeState {
public:
    void Destroy() override;
    void Update() override;
    void OnMouseUp(double x, double y) override;

private:
    bool IsTargetValid() const;

    std::shared_ptr<DisplayObject> m_disabledCursor;
};
