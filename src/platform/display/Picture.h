#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

struct Bitmap;

// A still image: an SVG document that is rasterised at the size it is shown, or a bitmap.
struct PictureDef {
    enum class Kind { Vector, Bitmap };

    std::string name;
    Kind kind = Kind::Vector;
    Rect bounds;             // about the picture's origin, in game pixels
    Rect canvas;             // the area that the image fills, which may be larger than the bounds
    Vec2 pivot;              // where that origin lies in the drawing it was cut from
    std::string_view image;  // SVG text, or PNG or JPEG bytes

    // One bit for each game pixel of the canvas, row by row, set where anything is drawn. Empty: all of it.
    std::string_view coverage;
    // Points that its maker marked on a bitmap, in the coordinates of its bounds.
    std::vector<Vec2> marks;

    const Bitmap* decoded = nullptr;  // a bitmap's pixels, where they come decoded instead of as bytes

    bool Covers(Vec2 point) const;
};

// Shows one shape or bitmap.
class Picture : public DisplayObject {
public:
    explicit Picture(std::string_view symbol);
    explicit Picture(const PictureDef& definition) : m_definition(definition) {}
    ~Picture() override;

    // Shows pixels from outside the game, stretched over a box. They go when the picture goes.
    static std::shared_ptr<Picture> FromBitmap(std::string name, Bitmap bitmap, const Rect& box);
    // The pictures from outside that have gone since the last call, so that a renderer lets go of the
    // textures it made of them.
    static std::vector<const PictureDef*> TakeGone();

    const PictureDef& Definition() const { return m_definition; }
    const std::string& ClassName() const override { return m_definition.name; }
    bool Covers(Vec2 localPoint) const override { return m_definition.Covers(localPoint); }

protected:
    Rect ContentBounds(const Matrix& transform) const override;
    void DrawContent(Canvas& canvas, const DrawState& state) const override;

private:
    const PictureDef& m_definition;
    std::shared_ptr<const Bitmap> m_pixels;  // of a picture from outside
};
