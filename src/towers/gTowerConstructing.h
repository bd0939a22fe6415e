#pragma once

#include <functional>
#include <memory>

#include "core/gTimedActor.h"
#include "platform/Rect.h"

// A tower story rising into place behind a window that stays where it is. The clip goes with the actor: the
// tower puts up the finished story when it is called back.
class gTowerConstructing : public gTimedActor {
public:
    std::function<void()> FinishedCb;

    // The clip must be in its layer already. (x, y) is where it ends up; the window is in the layer's
    // coordinates.
    void InitTowerConstructing(std::shared_ptr<vrMovie> clip, double duration, double x, double y,
                               double maskTop, double maskHeight);
    void Update() override;

private:
    void PlaceMask();

    Rect m_window;
    double m_targetY = 0;
    double m_risePerStep = 0;
};
