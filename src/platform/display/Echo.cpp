#include "platform/display/Echo.h"

#include "platform/display/Canvas.h"

Echo::Echo(const std::shared_ptr<const DisplayObject>& source) : m_source(source) {
    mouseEnabled = false;
}

Rect Echo::ContentBounds(const Matrix& transform) const {
    const auto source = m_source.lock();
    return source ? source->BoundsUnder(transform * source->GetMatrix()) : Rect{};
}

void Echo::DrawContent(Canvas& canvas, const DrawState& state) const {
    // Once the object it shows is taken off the screen, nothing is seen here either.
    if (const auto source = m_source.lock(); source && source->Parent()) source->Draw(canvas, state);
}
