/*
 * Draws the wave's pie afresh at each call, and finds the button an object belongs to by climbing
 * its parents.
 */
#include "screens/btnStartWaveCls.h"

#include <algorithm>

#include "krenn/kMath.h"
#include "platform/display/Graphics.h"

namespace {

constexpr double TIMER_RADIUS = 19.5;
constexpr double TIMER_STEP = kMath::RAD360 / 16;
constexpr Fill TIMER_FILL{0xEA2313, 0.7};

}  // namespace

btnStartWaveCls::btnStartWaveCls() : ButtonMovie("btnStartWave"), m_radialTimer(std::make_shared<Sprite>()) {
    AddChildAt(m_radialTimer, 1);
    mouseChildren = false;
}

btnStartWaveCls* btnStartWaveCls::GetButtonParent(DisplayObject& object) {
    for (DisplayObject* holder = &object; holder; holder = holder->Parent()) {
        if (auto* button = dynamic_cast<btnStartWaveCls*>(holder)) return button;
    }
    return nullptr;
}

void btnStartWaveCls::SetRadialTimer(double fraction) {
    // Checked before the clamp, which would let NaN through; a fraction that is not finite leaves
    // the pie empty.
    DrawRadialTimer(std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) * kMath::RAD360 : 0);
}

void btnStartWaveCls::DrawRadialTimer(double angle) {
    m_radialTimer->SetScale(Child("button").scaleX);
    m_radialTimer->GetGraphics().Clear();
    if (angle <= 0) return;

    std::vector<Vec2> pie{{0, 0}, {0, -TIMER_RADIUS}};
    for (double swept = 0; swept < angle;) {
        // The last step is cut to end exactly at the angle: a fraction of 0.1 is 36 degrees, with
        // rim points at 22.5 and 36.
        swept = std::min(swept + TIMER_STEP, angle);
        pie.push_back({std::sin(swept) * TIMER_RADIUS, -std::cos(swept) * TIMER_RADIUS});
    }
    m_radialTimer->GetGraphics().DrawPolygon(std::move(pie), TIMER_FILL);
}
