/*
 * Runs the tree's ordinary Draw against a canvas that paints nothing and folds each call it gets
 * into one 64-bit number. Since the real drawing takes the same path, order, masks and states all
 * count.
 */
#include "platform/host/FrameDigest.h"

#include <bit>

#include "platform/display/Canvas.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/text/TextLayout.h"

namespace {

class DigestCanvas : public Canvas {
public:
    std::uint64_t digest = 0;

    void DrawPicture(const PictureDef& picture, const DrawState& state) override {
        Add(reinterpret_cast<std::uintptr_t>(&picture), state);
    }
    void DrawGraphics(const Graphics& graphics, const DrawState& state) override {
        // The id fills the upper half and the revision the lower, so id 3 at revision 5 gives
        // 0x300000005.
        Add(graphics.Id() << 32 ^ graphics.Revision(), state);
    }
    void DrawText(const TextLayout& text, const DrawState& state) override { Add(text.id, state); }
    void PushMask(const Rect& area) override { Add({area.x, area.y, area.width, area.height}); }
    // The end of a mask counts too, or an object moved from inside it to just behind it would
    // leave the digest as it was.
    void PopMask() override { Mix(1); }

private:
    // The rotation makes the order count. Each step can be undone, the multiplier being odd, so
    // two digests that differ still differ after the same bits are mixed into both.
    void Mix(std::uint64_t bits) { digest = (std::rotl(digest, 23) ^ bits) * 0x9E3779B97F4A7C15; }

    void Add(std::initializer_list<double> values) {
        for (const double value : values) Mix(std::bit_cast<std::uint64_t>(value));
    }

    void Add(std::uint64_t identity, const DrawState& state) {
        // Whatever else DrawState comes to hold must be mixed in here as well, or a change in that
        // alone would not be shown.
        const Matrix& m = state.matrix;
        const ColorTransform& c = state.color;
        Mix(identity);
        Mix(c.bGreyscale);
        Add({m.a, m.b, m.c, m.d, m.tx, m.ty, state.alpha, c.redMultiplier, c.greenMultiplier,
             c.blueMultiplier, c.redOffset, c.greenOffset, c.blueOffset});
    }
};

}  // namespace

std::uint64_t FrameDigest(const DisplayObject& root) {
    DigestCanvas canvas;
    root.Draw(canvas, {});
    return canvas.digest;
}
