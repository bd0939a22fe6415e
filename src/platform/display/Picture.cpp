#include "platform/display/Picture.h"

#include <deque>

#include "platform/Bitmap.h"
#include "platform/Numbers.h"
#include "platform/display/Canvas.h"
#include "platform/display/Library.h"

bool PictureDef::Covers(Vec2 point) const {
    if (!canvas.Contains(point)) return false;
    if (coverage.empty()) return true;
    const auto bit = static_cast<std::size_t>(ToInt(point.y - canvas.y) * RoundToInt(canvas.width) +
                                              ToInt(point.x - canvas.x));
    return bit / 8 < coverage.size() && (coverage[bit / 8] >> bit % 8 & 1) != 0;
}

Picture::Picture(std::string_view symbol) : Picture(Library::GetPicture(symbol)) {}

std::shared_ptr<Picture> Picture::FromBitmap(std::string name, Bitmap bitmap, const Rect& box) {
    // Renderers know a picture by its address, so like the embedded ones it must never go away.
    static std::deque<Bitmap> bitmaps;
    static std::deque<PictureDef> definitions;
    bitmaps.push_back(std::move(bitmap));
    definitions.push_back(
        {std::move(name), PictureDef::Kind::Bitmap, box, box, {}, {}, {}, {}, &bitmaps.back()});
    return std::make_shared<Picture>(definitions.back());
}

Rect Picture::ContentBounds(const Matrix& transform) const {
    return transform.Apply(m_definition.bounds);
}

void Picture::DrawContent(Canvas& canvas, const DrawState& state) const {
    canvas.DrawPicture(m_definition, state);
}
