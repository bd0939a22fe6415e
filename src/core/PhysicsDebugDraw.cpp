/*
 * Turns Box2D's debug drawing calls into strokes and fills on a Graphics. Points and radii are
 * scaled from physics units to pixels by PHY2GAME, and colours are packed into one number. Solid
 * shapes get a fill besides their outline, the others an outline only.
 */
#include "core/PhysicsDebugDraw.h"

#include "core/Constants.h"
#include "krenn/kPhysics.h"
#include "platform/display/Graphics.h"

namespace {

// Takes channels from 0 to 1 and drops the fraction: (1, 0.5, 0) gives 255, 127 and 0, packed as
// 0xFF7F00. A level above 1 would spill into the channel to its left.
Rgb ToRgb(const b2Color& color) {
    const auto channel = [](float level) { return static_cast<Rgb>(level * 255); };
    return channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

Stroke Outline(const b2Color& color) {
    return {1, ToRgb(color)};
}

Fill Wash(const b2Color& color) {
    return {ToRgb(color), 0.5};
}

Vec2 ToPixels(b2Vec2 point) {
    return FromB2(point) * PHY2GAME;
}

std::vector<Vec2> ToPixels(const b2Vec2* vertices, int32 count) {
    std::vector<Vec2> points;
    for (int32 i = 0; i < count; ++i) points.push_back(ToPixels(vertices[i]));
    return points;
}

}  // namespace

PhysicsDebugDraw::PhysicsDebugDraw(Graphics& graphics) : m_graphics(graphics) {
    // Box2D calls back only for the kinds of drawing flagged here, so without these bits nothing
    // would appear.
    SetFlags(e_shapeBit | e_jointBit);
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) {
    m_graphics.DrawPolygon(ToPixels(vertices, count), {}, Outline(color));
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) {
    m_graphics.DrawPolygon(ToPixels(vertices, count), Wash(color), Outline(color));
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& centre, float radius, const b2Color& color) {
    m_graphics.DrawCircle(ToPixels(centre), radius * PHY2GAME, {}, Outline(color));
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& /*axis*/,
                                       const b2Color& color) {
    m_graphics.DrawCircle(ToPixels(centre), radius * PHY2GAME, Wash(color), Outline(color));
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& from, const b2Vec2& to, const b2Color& color) {
    m_graphics.DrawLine(ToPixels(from), ToPixels(to), Outline(color));
}
