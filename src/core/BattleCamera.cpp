/*
 * Works out, step by step, which part of the map is on screen. Update adds the steered speed and a
 * share of any pending glide to m_scroll and picks a new shake offset; ClampTo then brings the sum
 * inside the map. The shake stays out of the stored scroll.
 */
#include "core/BattleCamera.h"

#include <algorithm>

#include "core/Constants.h"
#include "krenn/kMath.h"
#include "platform/Numbers.h"

namespace {

constexpr double TILT_DEGREES_PER_PIXEL = 0.08;
constexpr int GLIDE_STEPS = 5;  // as long as a menu takes to open

// Letting go stops at once, and a reversal starts again from the lowest speed.
double SteeredSpeed(double speed, double direction) {
    // The product is positive only when both point the same way: at speed 12, direction 1 keeps
    // 12, -1 gives -6 and 0 gives 0.
    return speed * direction > 0 ? speed : direction * SCROLL_SPEED;
}

// Where the map is smaller than the view, its left or top edge wins.
double ClampScroll(double scroll, double mapStart, double mapEnd, double viewSize) {
    // A map from 0 to 1000 in a view of 750 allows -250 to 0.
    return std::min(std::max(scroll, viewSize - mapEnd), -mapStart);
}

}  // namespace

void BattleCamera::Steer(Vec2 direction) {
    m_screenScrollAccel = direction * SCROLL_ACCEL;
    m_screenScrollSpeed = {SteeredSpeed(m_screenScrollSpeed.x, direction.x),
                           SteeredSpeed(m_screenScrollSpeed.y, direction.y)};
}

void BattleCamera::Shake(double seconds, double strength) {
    m_shakeCamCounter = std::max(m_shakeCamCounter, seconds);
    m_shakeCamStrength = std::max(m_shakeCamStrength, strength);
}

void BattleCamera::Glide(Vec2 offset) {
    // A zero offset must not restart the count, which would slow a glide already under way.
    if (offset.IsZero()) return;
    m_glide += offset;
    m_glideSteps = GLIDE_STEPS;
}

Vec2 BattleCamera::Destination(const Rect& map) const {
    const Vec2 wanted = m_scroll + m_glide;
    return {ClampScroll(wanted.x, map.x, map.Right(), SCREEN_WIDTH),
            ClampScroll(wanted.y, map.y, map.Bottom(), GAMESCREEN_HEIGHT)};
}

Rect BattleCamera::Room(const Rect& map) const {
    const Vec2 from = Destination(map);
    // Scrolls this extreme always clamp to the map's limits. With limits -250 and 0 and a
    // destination of -100, the room runs from -150 to 100.
    const Vec2 least{ClampScroll(-LARGEST_REAL, map.x, map.Right(), SCREEN_WIDTH),
                     ClampScroll(-LARGEST_REAL, map.y, map.Bottom(), GAMESCREEN_HEIGHT)};
    const Vec2 most{ClampScroll(LARGEST_REAL, map.x, map.Right(), SCREEN_WIDTH),
                    ClampScroll(LARGEST_REAL, map.y, map.Bottom(), GAMESCREEN_HEIGHT)};
    return {least.x - from.x, least.y - from.y, most.x - least.x, most.y - least.y};
}

void BattleCamera::Update() {
    if (m_shakeCamCounter > 0) UpdateShake();
    if (m_glideSteps > 0) {
        // Dividing by the steps left keeps the pace even, and the last step divides by 1, so no
        // remainder is lost.
        const Vec2 step = m_glide / m_glideSteps--;
        m_scroll += step;
        m_glide -= step;
    }
    if (!IsScrolling()) return;

    // The speed is used before it grows: a held direction moves 6, then 7, and reaches the cap of
    // 18 on the thirteenth step.
    m_scroll += m_screenScrollSpeed;
    m_screenScrollSpeed += m_screenScrollAccel;
    m_screenScrollSpeed.x = std::clamp(m_screenScrollSpeed.x, -MAX_SCROLL_SPEED, MAX_SCROLL_SPEED);
    m_screenScrollSpeed.y = std::clamp(m_screenScrollSpeed.y, -MAX_SCROLL_SPEED, MAX_SCROLL_SPEED);
}

Vec2 BattleCamera::ClampTo(const Rect& map) {
    const Vec2 wanted = m_scroll + m_camOffset;
    const Vec2 shown{ClampScroll(wanted.x, map.x, map.Right(), SCREEN_WIDTH),
                     ClampScroll(wanted.y, map.y, map.Bottom(), GAMESCREEN_HEIGHT)};
    m_scroll = shown - m_camOffset;
    return shown;
}

void BattleCamera::UpdateShake() {
    m_shakeCamCounter -= Time::fixedDeltaTime;
    // Zero strength makes the lines below reset the offset and tilt, so the view comes to rest
    // level.
    if (m_shakeCamCounter <= 0) m_shakeCamCounter = m_shakeCamStrength = 0;

    m_camOffset.x = kMath::RandomRange(-1, 1) * m_shakeCamStrength;
    m_camOffset.y = kMath::RandomRange(-1, 1) * m_shakeCamStrength;
    m_shakeCamAngle = kMath::RandomRange(-1, 1) * m_shakeCamStrength * TILT_DEGREES_PER_PIXEL;
}
