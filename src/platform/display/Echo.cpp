#include "platform/display/Echo.h"

#include "platform/display/Canvas.h"

Echo::Echo(const std::shared_ptr<const DisplayObject>& original) : m_original(original) {
    mouseEnabled = false;
}

Rect Echo::ContentBounds(const Matrix& transform) const {
    const auto original = m_original.lock();
    return original ? original->BoundsUnder(transform * original->GetMatrix()) : Rect{};
}

void Echo::DrawContent(Canvas& canvas, const DrawState& state) const {
    // Once taken off the screen, the original is no longer seen here either.
    if (const auto original = m_original.lock(); original && original->Parent())
        original->Draw(canvas, state);
}
