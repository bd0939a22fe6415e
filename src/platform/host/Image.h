#pragma once

#include <cstdint>
#include <vector>

#include "platform/Rect.h"

class Graphics;
struct PictureDef;
struct TextLayout;

// Pixels on their way to a texture: premultiplied 0xAARRGGBB, row by row.
struct Image {
    // Rasterised images have a clear border of one pixel, which smooths their edges when they are turned.
    static Image Of(const PictureDef& picture, double scale);
    static Image Of(const Graphics& graphics, double scale);
    static Image Of(const TextLayout& text, double scale);

    void DrainColor();
    void Whiten();  // keeps only the silhouette
    void Unpremultiply();

    int width = 0;
    int height = 0;
    Rect area;  // what the pixels span, in the coordinates of what they show
    bool bOpaque = false;
    std::vector<std::uint32_t> pixels;
};
