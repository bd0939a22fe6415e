#pragma once

#include <memory>

#include "platform/Vec2.h"

class DisplayObject;

// A green bar over a red one, on the foreground layer for as long as this object lives.
class HitPointBar {
public:
    explicit HitPointBar(double length);
    ~HitPointBar();
    HitPointBar(const HitPointBar&) = delete;
    HitPointBar& operator=(const HitPointBar&) = delete;

    void SetFraction(double fraction);
    void CentreOn(Vec2 point);
    void Show(bool bVisible);
    void BringToFront();

private:
    std::shared_ptr<DisplayObject> m_background;
    std::shared_ptr<DisplayObject> m_fill;
    double m_length;
};
