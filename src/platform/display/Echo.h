#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"

// Draws another object again, as it is at every moment, taking this object's coordinates for those of the
// other's parent. It is seen at its own place in the drawing order, and takes no part in hit tests.
class Echo : public DisplayObject {
public:
    explicit Echo(const std::shared_ptr<const DisplayObject>& source);

    bool Covers(Vec2) const override { return false; }

protected:
    Rect ContentBounds(const Matrix& transform) const override;
    void DrawContent(Canvas& canvas, const DrawState& state) const override;

private:
    std::weak_ptr<const DisplayObject> m_source;
};
