#pragma once

#include <functional>
#include <memory>

#include "krenn/vrState.h"
#include "platform/Vec2.h"

class gWindSpell;
class Sprite;

// The player draws the wind with the button held. The stroke grows by one short segment a step until its
// length is used up or the button is let go. The cooldown starts only if something was drawn.
class gWindSpellState : public vrState {
public:
    static constexpr double SEGMENT_LENGTH = 10;
    static constexpr double SEGMENT_DURATION = 0.2;

    std::function<void()> FinishedCB;

    void Initialize() override;
    void OnMouseDown(double x, double y) override;
    void OnMouseUp(double x, double y) override;
    bool FollowsDrags() const override { return true; }
    void Update() override;
    void Destroy() override;

private:
    bool HasDrawn() const;
    void End();

    double m_lengthLeft = 0;
    bool m_bMouseDown = false;
    gWindSpell* m_windSpell = nullptr;
    std::shared_ptr<Sprite> m_windBar;
    Vec2 m_lastPoint;
};
