/*
 * Paints polygons, glows, blurred shapes and whole sheets through one cairo context whose units
 * are those of the world. Each mark sets a source, traces a path in the current frame and paints
 * it; colours pass through the fog on the way, while pixels copied by Sheet do not. Placed, With
 * and Layer wrap the caller's marks between a save and a restore, so frames, blends and layers
 * nest freely. Within combines a layer with two blends to cut marks to a shape, and Soft prepares
 * its blur in a small mask apart from the canvas.
 */
#include "Canvas.h"

#include "Dice.h"

namespace paint {
namespace {

using Pattern = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>;
// Takes over the reference that a cairo create function returns. A context keeps its own reference
// to its source, so the pattern may go as soon as the mark is made.
Pattern Own(cairo_pattern_t* pattern) {
    return {pattern, cairo_pattern_destroy};
}

// The first line_to on an empty path acts as a move. The path is left open: a fill closes it by
// itself, but a stroke does not, which is why Inked closes its polygon first.
void Trace(cairo_t* context, const Line& line) {
    cairo_new_path(context);
    for (Point point : line) cairo_line_to(context, point.x, point.y);
}

void AddStop(const Pattern& pattern, double at, Colour colour) {
    cairo_pattern_add_color_stop_rgba(pattern.get(), at, colour.red, colour.green, colour.blue, colour.alpha);
}

// Softness comes from a small mask, blurred by a few cells and then enlarged.
constexpr int BLUR_CELLS = 3;

void BlurRun(unsigned char* first, int count, int stride) {
    // Works from a copy, since each result overwrites a cell that later sums still need.
    std::vector<int> run(size_t(count), 0);
    for (int i = 0; i < count; ++i) run[size_t(i)] = first[i * stride];
    for (int i = 0; i < count; ++i) {
        int sum = 0;
        // The weights are 1 2 3 4 3 2 1 and add up to 16, the divisor below, so a sum never
        // exceeds a byte. A lone cell of 160 becomes 40, with 30, 20 and 10 on either side. Past
        // the ends the edge cell is repeated.
        for (int k = -BLUR_CELLS; k <= BLUR_CELLS; ++k)
            sum += run[size_t(std::clamp(i + k, 0, count - 1))] * (BLUR_CELLS + 1 - std::abs(k));
        first[i * stride] = static_cast<unsigned char>(sum / ((BLUR_CELLS + 1) * (BLUR_CELLS + 1)));
    }
}

void Blur(cairo_surface_t* mask) {
    // Cairo must finish its drawing before the bytes are touched, and be told afterwards that they
    // changed.
    cairo_surface_flush(mask);
    unsigned char* cells = cairo_image_surface_get_data(mask);
    const int width = cairo_image_surface_get_width(mask), height = cairo_image_surface_get_height(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    // Rows first, then columns, gives the full two-way blur for far fewer sums. It counts one byte
    // per cell, so the mask has to be A8.
    for (int y = 0; y < height; ++y) BlurRun(cells + y * stride, width, 1);
    for (int x = 0; x < width; ++x) BlurRun(cells + x, height, stride);
    cairo_surface_mark_dirty(mask);
}

}  // namespace

Surface MakeSurface(cairo_format_t format, int width, int height) {
    return {cairo_image_surface_create(format, width, height), cairo_surface_destroy};
}

Canvas::Canvas(const Box& bounds)
    : m_bounds(bounds),
      m_surface(MakeSurface(CAIRO_FORMAT_ARGB32, int(std::lround(bounds.Width() * PIXELS_PER_UNIT)),
                            int(std::lround(bounds.Height() * PIXELS_PER_UNIT)))),
      m_context(cairo_create(m_surface.get()), cairo_destroy) {
    // The scale comes first, so the translation is in world units. With a left edge of -50, x = 0
    // lands on pixel 100.
    cairo_scale(Context(), PIXELS_PER_UNIT, PIXELS_PER_UNIT);
    cairo_translate(Context(), -bounds.left, -bounds.top);
    cairo_set_line_join(Context(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(Context(), CAIRO_LINE_CAP_ROUND);
}

Point Canvas::ToWorld(Point point) const {
    // Goes through the whole current transform to pixels, then undoes only what the constructor
    // set up, so what Placed added stays in the result.
    cairo_user_to_device(Context(), &point.x, &point.y);
    return point * (1.0 / PIXELS_PER_UNIT) + Point{m_bounds.left, m_bounds.top};
}

void Canvas::Use(Colour colour) {
    colour = Fogged(colour);
    cairo_set_source_rgba(Context(), colour.red, colour.green, colour.blue, colour.alpha);
}

void Canvas::Fill(const Line& polygon, Colour colour) {
    Use(colour);
    Trace(Context(), polygon);
    cairo_fill(Context());
}

void Canvas::Fill(const Line& polygon, const Gradient& gradient) {
    const Pattern pattern =
        Own(cairo_pattern_create_linear(gradient.from.x, gradient.from.y, gradient.to.x, gradient.to.y));
    // Spaces the stops evenly, three of them at 0, 0.5 and 1. The lower limit on the divisor lets
    // a single stop sit at 0 instead of dividing by zero.
    for (size_t i = 0; i < gradient.stops.size(); ++i)
        AddStop(pattern, double(i) / std::max(1.0, double(gradient.stops.size()) - 1),
                Fogged(gradient.stops[i]));
    cairo_set_source(Context(), pattern.get());
    Trace(Context(), polygon);
    cairo_fill(Context());
}

void Canvas::Stroke(const Line& line, double width, Colour colour) {
    Use(colour);
    Trace(Context(), line);
    cairo_set_line_width(Context(), width);
    cairo_stroke(Context());
}

void Canvas::Brush(const Line& line, double width, Colour colour) {
    const double length = LengthOf(line);
    if (length < 0.1) return;
    const auto pressure = [&](double t) {
        // The unevenness comes from noise at the stroke's place, not from dice, so the same stroke
        // always looks the same. Wider strokes vary over a longer distance.
        const double unsteady = 0.25 * Noise(line.front() + Point{t * length / (10 + 4 * width), 0});
        // Rises fast from the tips: a tenth of the way along, the stroke has about half its width.
        // The absolute value matters because a sine rounded just below zero would give NaN under a
        // fractional power.
        return width * std::pow(std::abs(std::sin(PI * t)), 0.6) * (1 + unsteady);
    };
    Fill(Band(Resampled(line, std::clamp(length / 10, 0.4, 4.0)), pressure), colour);
}

void Canvas::Inked(const Line& polygon, Colour colour, Colour ink, double width) {
    Fill(polygon, colour);
    Stroke(Closed(polygon), width, ink);
}

void Canvas::Glow(Point centre, double radiusX, double radiusY, Colour colour) {
    constexpr int STOPS = 8;
    const Pattern pattern = Own(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
    for (int i = 0; i <= STOPS; ++i) {
        const double out = double(i) / STOPS;
        // Falls from 1 at the centre through 0.375 halfway to 0 at the rim, flattening out there
        // so that no edge shows.
        AddStop(pattern, out, Fogged(colour).Thinned((1 - out) * (1 - out) * (1 + out)));
    }
    // The pattern is a unit circle, and cairo fixes it to the frame in force when it becomes the
    // source. It is therefore set inside this frame, which stretches it to the ellipse. Neither
    // radius may be zero, as cairo rejects such a scale.
    Placed(centre, {radiusX, radiusY}, 0, [&] {
        cairo_set_source(Context(), pattern.get());
        Trace(Context(), Ellipse({}, 1, 1));
        cairo_fill(Context());
    });
}

void Canvas::Soft(const Shape& shape, Point offset, double blur, Colour colour, bool inverted) {
    // A blur of 12 gives cells of 4 units, so the fixed run of three cells spreads the edge by 12.
    // The blur must be above zero.
    const double cell = blur / BLUR_CELLS;
    // Leaves room for the offset and for the softened edge. An inverted shape also ends at this
    // margin, because nothing is painted beyond the mask.
    const Box box = BoundsOf(shape.outline).Grown(2 * blur + offset.Length());
    const Surface mask =
        MakeSurface(CAIRO_FORMAT_A8, int(box.Width() / cell) + 2, int(box.Height() / cell) + 2);
    cairo_matrix_t toMask;
    cairo_matrix_init(&toMask, 1 / cell, 0, 0, 1 / cell, -box.left / cell, -box.top / cell);

    const std::shared_ptr<cairo_t> pen(cairo_create(mask.get()), cairo_destroy);
    const auto cover = [&](const Line& polygon, bool opaque) {
        cairo_set_operator(pen.get(), opaque ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_CLEAR);
        Trace(pen.get(), Moved(polygon, offset));
        cairo_fill(pen.get());
    };
    // Inverted, the mask starts full, the outline is cleared from it and the holes are filled
    // again; otherwise it is the other way round.
    if (inverted) cairo_paint(pen.get());
    cairo_set_matrix(pen.get(), &toMask);
    cover(shape.outline, !inverted);
    for (const Line& hole : shape.holes) cover(hole, inverted);
    Blur(mask.get());

    const Pattern pattern = Own(cairo_pattern_create_for_surface(mask.get()));
    // A pattern's matrix leads from user space to the pattern, so the matrix that drew the mask
    // also puts it back in place.
    cairo_pattern_set_matrix(pattern.get(), &toMask);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
    Use(colour);
    cairo_mask(Context(), pattern.get());
}

void Canvas::Sheet(const Canvas& other) {
    constexpr double PIXEL = 1.0 / PIXELS_PER_UNIT;
    // A surface is drawn at one pixel per unit, so it is shrunk to lie pixel on pixel at the other
    // canvas's own corner.
    Placed({other.m_bounds.left, other.m_bounds.top}, {PIXEL, PIXEL}, 0, [&] {
        cairo_set_source_surface(Context(), other.m_surface.get(), 0, 0);
        cairo_paint(Context());
    });
}

void Canvas::Layer(const Box& box, double opacity, const Marks& marks) {
    cairo_save(Context());
    // A clip on whole pixels costs nothing; any other is rasterised again for every mark.
    cairo_set_antialias(Context(), CAIRO_ANTIALIAS_NONE);
    Trace(Context(), box.Grown(1).Corners());
    cairo_clip(Context());
    cairo_set_antialias(Context(), CAIRO_ANTIALIAS_DEFAULT);
    cairo_push_group(Context());
    // Marks inside start with the ordinary blend whatever surrounds the layer. Popping the group
    // brings the outer blend back, so the finished layer is laid down with it as a single mark.
    cairo_set_operator(Context(), CAIRO_OPERATOR_OVER);
    marks();
    cairo_pop_group_to_source(Context());
    cairo_paint_with_alpha(Context(), opacity);
    cairo_restore(Context());
}

void Canvas::Within(const Shape& shape, const Marks& marks) {
    Layer(BoundsOf(shape.outline), 1, [&] {
        marks();
        // This blend also wipes everything outside the polygon, up to the layer's clip. Only the
        // opacity of the fill counts, and fog leaves that alone.
        With(CAIRO_OPERATOR_DEST_IN, [&] { Fill(shape.outline, Colour{}); });
        With(CAIRO_OPERATOR_CLEAR, [&] {
            for (const Line& hole : shape.holes) Fill(hole, Colour{});
        });
    });
}

void Canvas::With(cairo_operator_t blend, const Marks& marks) {
    cairo_save(Context());
    cairo_set_operator(Context(), blend);
    marks();
    cairo_restore(Context());
}

void Canvas::Placed(Point origin, Point scale, double angle, const Marks& marks) {
    // Points are scaled first, then turned, then moved, so `origin` is in the outer frame and line
    // widths inside are scaled too.
    cairo_save(Context());
    cairo_translate(Context(), origin.x, origin.y);
    cairo_rotate(Context(), angle);
    cairo_scale(Context(), scale.x, scale.y);
    marks();
    cairo_restore(Context());
}

}  // namespace paint
