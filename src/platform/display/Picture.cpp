/*
 * Draws and hit-tests one picture through a PictureDef that it refers to but does not own.
 * Embedded art gets its definition from Library, while FromBitmap() adds one to a list that keeps
 * its address for good. When such a picture is destroyed, that address joins a second list, which
 * TakeGone() hands over and empties.
 */
#include "platform/display/Picture.h"

#include <deque>

#include "platform/Bitmap.h"
#include "platform/Numbers.h"
#include "platform/display/Canvas.h"
#include "platform/display/Library.h"

bool PictureDef::Covers(Vec2 point) const {
    if (!canvas.Contains(point)) return false;
    if (coverage.empty()) return true;
    // Bits count from the lowest of each byte: on a canvas 10 wide, a point 3 right and 2 down is
    // bit 23, the top bit of coverage[2].
    const auto bit = static_cast<std::size_t>(ToInt(point.y - canvas.y) * RoundToInt(canvas.width) +
                                              ToInt(point.x - canvas.x));
    return bit / 8 < coverage.size() && (coverage[bit / 8] >> bit % 8 & 1) != 0;
}

Picture::Picture(std::string_view symbol) : Picture(Library::GetPicture(symbol)) {}

namespace {

// Renderers know a picture by the address of its definition, so that address is never given to another: the
// definitions of pictures from outside stay, and only their pixels go.
std::deque<PictureDef>& OutsideDefinitions() {
    static std::deque<PictureDef> definitions;
    return definitions;
}

std::vector<const PictureDef*>& Gone() {
    static std::vector<const PictureDef*> gone;
    return gone;
}

}  // namespace

Picture::~Picture() {
    if (!m_pixels) return;
    for (PictureDef& definition : OutsideDefinitions()) {
        // The pixels are about to go with m_pixels, so the lasting definition must stop pointing
        // at them.
        if (&definition == &m_definition) definition.decoded = nullptr;
    }
    Gone().push_back(&m_definition);
}

std::shared_ptr<Picture> Picture::FromBitmap(std::string name, Bitmap bitmap, const Rect& box) {
    auto pixels = std::make_shared<const Bitmap>(std::move(bitmap));
    OutsideDefinitions().push_back(
        {std::move(name), PictureDef::Kind::Bitmap, box, box, {}, {}, {}, {}, pixels.get()});
    auto picture = std::make_shared<Picture>(OutsideDefinitions().back());
    picture->m_pixels = std::move(pixels);
    return picture;
}

std::vector<const PictureDef*> Picture::TakeGone() {
    return std::exchange(Gone(), {});
}

Rect Picture::ContentBounds(const Matrix& transform) const {
    return transform.Apply(m_definition.bounds);
}

void Picture::DrawContent(Canvas& canvas, const DrawState& state) const {
    canvas.DrawPicture(m_definition, state);
}
