#pragma once

#include "engine/Markers.h"

class b2Shape;

// Marks where its parent clip's physics shape is: a box centred on the marker, as large as its bounds.
class ShapeSprite : public Marker {
public:
    using Marker::Marker;

    // The shape in the parent's coordinates, with pixels multiplied by `toPhysics`.
    virtual std::unique_ptr<b2Shape> CreateShape(double toPhysics) const;
};

// The same for a circle as wide as the marker.
class sprCircleShape : public ShapeSprite {
public:
    using ShapeSprite::ShapeSprite;

    std::unique_ptr<b2Shape> CreateShape(double toPhysics) const override;
};
