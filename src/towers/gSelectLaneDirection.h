#pragma once

#include <functional>
#include <memory>

#include "krenn/vrState.h"
#include "platform/Vec2.h"

class DisplayObject;

// Picks one of the two directions of the path that the hero stands on, shown by an arrow. It reports exactly
// once; the direction is a unit vector, or zero with a cancel.
class gSelectLaneDirection : public vrState {
public:
    std::function<void(bool bCancelled, Vec2 direction)> ResultCb;

    void InitSelectLaneDirection();
    void Destroy() override;
    void Update() override;
    void OnMouseUp(double x, double y) override;

private:
    void Aim();
    void Report(bool bCancelled);

    std::shared_ptr<DisplayObject> m_cursor;
    Vec2 m_direction;
};
