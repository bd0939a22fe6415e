/*
 * Turns pictures, vector figures and laid-out text into pixels. Vectors and text are drawn by
 * cairo through a Sketch, which sizes the image, sets up the coordinates and gives up the pixels
 * at Finish; bitmaps are decoded or copied at their own size, whatever the scale. Each image
 * carries the area it spans, so its user can place it without knowing the scale or the border. The
 * last three methods rework finished pixels in place.
 */
#include "platform/host/Image.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>
#include <numbers>

#include "platform/Bitmap.h"
#include "platform/Numbers.h"
#include "platform/display/Graphics.h"
#include "platform/display/Picture.h"
#include "platform/text/Font.h"

namespace {

constexpr double MAX_SIDE = 4000;
constexpr int MAX_BITMAP_SIDE = 16384;
constexpr double UNDERLINE_DROP = 0.12;  // of the font size, as is the thickness
constexpr double UNDERLINE_THICKNESS = 0.07;

constexpr std::uint32_t Pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// A clear image of an area, with cairo set up to draw in that area's coordinates. Its pixels line up with the
// origin, so what is placed on whole pixels is drawn on whole pixels.
class Sketch {
public:
    Sketch(const Rect& area, double scale) {
        // Holds the longer side to about MAX_SIDE pixels by lowering the scale; the 1.0 keeps an
        // empty area from dividing by zero.
        scale = std::min(scale, MAX_SIDE / std::max({area.width, area.height, 1.0}));
        // The corner is in whole pixels, one beyond the area for the border. An area from x 10.3
        // to 15.3 at scale 2 covers 20.6 to 30.6, so the image starts at 19 and is 31 + 1 - 19 =
        // 13 pixels wide. Even an empty area yields a few pixels.
        const Vec2 corner{std::floor(area.x * scale) - 1, std::floor(area.y * scale) - 1};
        m_image.width = ToInt(std::ceil(area.Right() * scale) + 1 - corner.x);
        m_image.height = ToInt(std::ceil(area.Bottom() * scale) + 1 - corner.y);
        m_image.area = {corner.x / scale, corner.y / scale, m_image.width / scale, m_image.height / scale};
        // The new pixels are all zero, which is the clear ground to draw on.
        m_image.pixels.resize(static_cast<std::size_t>(m_image.width * m_image.height));

        // Cairo draws straight into the vector, whose ARGB32 layout is the premultiplied one of
        // Image. The vector must therefore not be resized or moved while the context lives.
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(m_image.pixels.data()), CAIRO_FORMAT_ARGB32, m_image.width,
            m_image.height, m_image.width * 4);
        m_cairo.reset(cairo_create(surface));
        // The context holds a reference of its own, so this gives up only ours.
        cairo_surface_destroy(surface);
        // The later call acts first on a point: it is scaled and then shifted, so x 10.3 lands at
        // 20.6 - 19 = 1.6 pixels.
        cairo_translate(Cairo(), -corner.x, -corner.y);
        cairo_scale(Cairo(), scale, scale);
        cairo_set_line_join(Cairo(), CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(Cairo(), CAIRO_LINE_CAP_ROUND);
    }

    cairo_t* Cairo() const { return m_cairo.get(); }

    void SetColor(Rgb color, double alpha = 1) const {
        cairo_set_source_rgba(Cairo(), RedOf(color), GreenOf(color), BlueOf(color), alpha);
    }

    // Fills and strokes the current path, and ends it.
    void Paint(std::optional<Fill> fill, std::optional<Stroke> stroke) const {
        if (fill) {
            SetColor(fill->color, fill->alpha);
            // The path is kept for the stroke, which goes over the fill.
            cairo_fill_preserve(Cairo());
        }
        if (stroke) {
            SetColor(stroke->color, stroke->alpha);
            cairo_set_line_width(Cairo(), stroke->width);
            cairo_stroke_preserve(Cairo());
        }
        // Ends the path even if nothing was painted, or the next figure would be joined to this
        // one.
        cairo_new_path(Cairo());
    }

    Image Finish() {
        // The context lets go of the pixels before they are moved out.
        m_cairo.reset();
        return std::move(m_image);
    }

private:
    Image m_image;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m_cairo{nullptr, cairo_destroy};
};

Image RasteriseSvg(const PictureDef& picture, double scale) {
    Sketch sketch(picture.canvas, scale);
    const Rect& canvas = picture.canvas;
    // The sketch is larger than the canvas by its border, and artwork that runs over the canvas
    // must not reach into it.
    cairo_rectangle(sketch.Cairo(), canvas.x, canvas.y, canvas.width, canvas.height);
    cairo_clip(sketch.Cairo());

    // The build has rendered this very text, so it cannot be malformed.
    RsvgHandle* svg = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(picture.image.data()),
                                                picture.image.size(), nullptr);
    const RsvgRectangle view{canvas.x, canvas.y, canvas.width, canvas.height};
    rsvg_handle_render_document(svg, sketch.Cairo(), &view, nullptr);
    g_object_unref(svg);
    return sketch.Finish();
}

// Pixels from outside come decoded, by the thread that fetched them; only embedded bytes are decoded here.
// Whatever does not decode shows as nothing.
Image DecodeBitmap(const PictureDef& picture) {
    Image image;
    image.area = picture.canvas;
    // Pixels that came decoded are copied, since they are moved out below and the picture keeps
    // its own.
    auto bitmap =
        picture.decoded ? std::optional(*picture.decoded) : Bitmap::Decode(picture.image, MAX_BITMAP_SIDE);
    if (bitmap) {
        image.width = bitmap->width;
        image.height = bitmap->height;
        image.bOpaque = bitmap->bOpaque;
        image.pixels = std::move(bitmap->pixels);
        return image;
    }
    // One clear pixel, stretched over the canvas, so that the caller still gets an image with a
    // size.
    return {1, 1, picture.canvas, false, {0}};
}

void TraceLetter(cairo_t* cairo, const TextLayout::Letter& letter, double size, Vec2 offset) {
    const Vec2 start = letter.position + offset;
    letter.glyph->Trace(start, size, [cairo](char verb, std::span<const Vec2> p) {
        if (verb == 'M') cairo_move_to(cairo, p[0].x, p[0].y);
        if (verb == 'L') cairo_line_to(cairo, p[0].x, p[0].y);
        if (verb == 'C') cairo_curve_to(cairo, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        if (verb == 'Z') cairo_close_path(cairo);
        // Cairo has only cubic curves. The same curve has its controls two thirds of the way from
        // each end to the single one: from (0,0) by (3,3) to (6,0) they are (2,2) and (4,2).
        if (verb == 'Q') {
            Vec2 from;
            cairo_get_current_point(cairo, &from.x, &from.y);
            const Vec2 first = (from + p[0] * 2) / 3;
            const Vec2 second = (p[1] + p[0] * 2) / 3;
            cairo_curve_to(cairo, first.x, first.y, second.x, second.y, p[1].x, p[1].y);
        }
    });
    // The line joins the letter's path and so shares its colour, outline and shadow. It is a
    // little longer than the advance, so that the lines of neighbouring letters meet.
    if (letter.bUnderline) {
        cairo_rectangle(cairo, start.x, start.y + size * UNDERLINE_DROP,
                        (letter.glyph->advance + 0.02) * size, size * UNDERLINE_THICKNESS);
    }
}

}  // namespace

Image Image::Of(const PictureDef& picture, double scale) {
    return picture.kind == PictureDef::Kind::Vector ? RasteriseSvg(picture, scale) : DecodeBitmap(picture);
}

Image Image::Of(const Graphics& graphics, double scale) {
    using Kind = Graphics::Figure::Kind;
    Sketch sketch(graphics.FigureBounds(), scale);
    for (const Graphics::Figure& figure : graphics.Figures()) {
        if (figure.kind == Kind::Circle) {
            cairo_arc(sketch.Cairo(), figure.points[0].x, figure.points[0].y, figure.radius, 0,
                      2 * std::numbers::pi);
        } else {
            // With no current point, the first line_to only sets the start.
            for (const Vec2 point : figure.points) cairo_line_to(sketch.Cairo(), point.x, point.y);
        }
        if (figure.kind != Kind::Polyline) cairo_close_path(sketch.Cairo());
        sketch.Paint(figure.fill, figure.stroke);
    }
    return sketch.Finish();
}

Image Image::Of(const TextLayout& text, double scale) {
    const TextFormat& format = text.format;
    // Leaves room for outline and shadow: size 20 with a shadow offset of (3,4) adds 5 + 5 = 10.
    Sketch sketch(text.area.Inflated(format.size / 4 + format.shadowOffset.Length()), scale);

    const auto paintBacking = [&](Rgb color, Vec2 offset) {
        // All letters form one path, painted behind the text, so no letter's rim covers its
        // neighbour.
        for (const auto& letter : text.letters) TraceLetter(sketch.Cairo(), letter, format.size, offset);
        // A stroke lies half on each side of its path, so twice the width shows the wanted outline
        // outside the letter.
        const Stroke rim{2 * text.OutlineWidth(), color};
        sketch.Paint(Fill{color}, format.outline ? std::optional(rim) : std::nullopt);
    };
    if (format.shadow) paintBacking(*format.shadow, format.shadowOffset);
    if (format.outline) paintBacking(*format.outline, {});
    for (const auto& letter : text.letters) {
        TraceLetter(sketch.Cairo(), letter, format.size, {});
        sketch.Paint(Fill{letter.color}, std::nullopt);
    }
    return sketch.Finish();
}

void Image::DrainColor() {
    for (std::uint32_t& pixel : pixels) {
        // The weights add up to 256, so white stays 255 and pure red becomes 76. A weighted mean
        // of premultiplied channels cannot exceed alpha, so the pixel stays valid.
        const std::uint32_t grey =
            ((pixel >> 16 & 0xFF) * 77 + (pixel >> 8 & 0xFF) * 150 + (pixel & 0xFF) * 29) >> 8;
        pixel = Pack(pixel >> 24, grey, grey, grey);
    }
}

void Image::Whiten() {
    // Copies alpha into all four bytes, which is premultiplied white: alpha 0x80 gives 0x80808080.
    for (std::uint32_t& pixel : pixels) pixel = (pixel >> 24) * 0x01010101;
    bOpaque = false;
}

void Image::Unpremultiply() {
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        // Runs only where alpha is not 0, as the test below comes first. At alpha 128 a red of 64
        // becomes 64 * 255 / 128 = 127. Doing this twice would brighten the pixels again.
        const auto channel = [&](int shift) { return std::min((pixel >> shift & 0xFF) * 255 / alpha, 255u); };
        if (alpha != 0) pixel = Pack(alpha, channel(16), channel(8), channel(0));
    }
}
