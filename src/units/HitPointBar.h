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
    // While it is covered it is not drawn, whatever Show() was told.
    void Cover(bool bCovered);
    void BringToFront();

private:
    void UpdateVisibility();

    std::shared_ptr<DisplayObject> m_hpBG;
    std::shared_ptr<DisplayObject> m_fill;
    double m_length;
    bool m_bShown = true;
    bool m_bCovered = false;
};
