#pragma once

#include <functional>
#include <memory>

#include "krenn/vrState.h"

class DisplayObject;

// Picks the centre of a circle that follows the pointer. A cancel is not reported.
class gSelectTargetArea : public vrState {
public:
    std::function<void(double x, double y)> SelectedCb;

    void Initialize() override;
    void SetRadius(double radius);
    void Destroy() override;
    void Update() override;
    void OnMouseUp(double x, double y) override;

private:
    std::shared_ptr<DisplayObject> m_circle;
};
