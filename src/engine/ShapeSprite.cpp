/*
 * Turns a marker's position, size and rotation into a Box2D shape, scaling pixels by `toPhysics`
 * and keeping a minimum size.
 */
#include "engine/ShapeSprite.h"

#include <algorithm>

#include "krenn/kMath.h"
#include "krenn/kPhysics.h"
#include "krenn/kUtil.h"
#include "platform/display/Library.h"

namespace {

const ClipClass<ShapeSprite> box("ShapeSprite");
const ClipClass<sprCircleShape> circle("sprCircleShape");

// The physics engine aborts on a polygon without area.
float HalfExtent(double size) {
    // Box2D takes half sizes. A size of 0 still gives 2 * b2_linearSlop.
    return std::max(static_cast<float>(size / 2), 2 * b2_linearSlop);
}

}  // namespace

std::unique_ptr<b2Shape> ShapeSprite::CreateShape(double toPhysics) const {
    const Rect size = kUtil::GetLocalRect(*this);
    auto shape = std::make_unique<b2PolygonShape>();
    // Centre and angle go into the polygon itself, so the shape needs no further transform to sit
    // in the parent's coordinates.
    shape->SetAsBox(HalfExtent(size.width * toPhysics), HalfExtent(size.height * toPhysics),
                    ToB2(Position() * toPhysics), static_cast<float>(Rotation() * kMath::DEG2RAD));
    return shape;
}

std::unique_ptr<b2Shape> sprCircleShape::CreateShape(double toPhysics) const {
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = HalfExtent(Width() * toPhysics);
    shape->m_p = ToB2(Position() * toPhysics);
    return shape;
}
