#pragma once

#include "platform/Matrix.h"
#include "platform/display/Color.h"

class Graphics;
struct PictureDef;
struct TextLayout;

// Where and how an object is drawn, its ancestors counted in.
struct DrawState {
    Matrix matrix;
    ColorTransform color;
    double alpha = 1;
};

// What the display tree draws itself on. The tree knows nothing of pixels, textures or windows.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void DrawPicture(const PictureDef& picture, const DrawState& state) = 0;
    virtual void DrawGraphics(const Graphics& graphics, const DrawState& state) = 0;
    virtual void DrawText(const TextLayout& text, const DrawState& state) = 0;

    // Masks nest; `area` has already been carried through the state's matrix.
    virtual void PushMask(const Rect& area) = 0;
    virtual void PopMask() = 0;
};
