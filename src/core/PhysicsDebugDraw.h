/*
 * Declares a Box2D debug drawer that passes outlines, filled shapes and lines on to a Graphics.
 */
#pragma once

#include <box2d/b2_draw.h>

class Graphics;

// Shows the physics world's shapes over the battlefield, for development.
class PhysicsDebugDraw : public b2Draw {
public:
    explicit PhysicsDebugDraw(Graphics& graphics);

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& from, const b2Vec2& to, const b2Color& color) override;
    // Box2D declares this and DrawPoint pure virtual, so both need a body, even an empty one, for
    // the class to be instantiated.
    void DrawTransform(const b2Transform& /*transform*/) override {}
    void DrawPoint(const b2Vec2& /*point*/, float /*size*/, const b2Color& /*color*/) override {}

private:
    // Not owned, so it must outlive this object.
    Graphics& m_graphics;
};
