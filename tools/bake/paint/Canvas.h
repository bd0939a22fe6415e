#pragma once

#include <cairo.h>

#include <functional>
#include <memory>

#include "Colour.h"

namespace paint {

// Pictures are painted at twice game size.
constexpr int PIXELS_PER_UNIT = 2;

using Surface = std::shared_ptr<cairo_surface_t>;
Surface MakeSurface(cairo_format_t format, int width, int height);

// A colour that changes along a line, through evenly spaced stops.
struct Gradient {
    Point from;
    Point to;
    std::vector<Colour> stops;
};

// The air between the eye and what is being painted: every colour moves towards it by `amount`.
struct Fog {
    Colour air;
    double amount = 0;
};

// A transparent sheet over a rectangle of the world, and the few kinds of mark that a painting is made of.
class Canvas {
public:
    using Marks = std::function<void()>;

    explicit Canvas(const Box& bounds);

    const Box& Bounds() const { return m_bounds; }
    const Surface& Pixels() const { return m_surface; }
    cairo_t* Context() const { return m_context.get(); }
    Colour Fogged(Colour colour) const { return Mix(colour, fog.air, fog.amount); }
    // Where a point of the current frame of reference lies in the world.
    Point ToWorld(Point point) const;

    void Fill(const Line& polygon, Colour colour);
    void Fill(const Line& polygon, const Gradient& gradient);
    void Stroke(const Line& line, double width, Colour colour);
    // A stroke that swells in the middle and comes to a point at both ends.
    void Brush(const Line& line, double width, Colour colour);
    // A filled polygon inside a pen line.
    void Inked(const Line& polygon, Colour colour, Colour ink, double width = 0.9);
    void Glow(Point centre, double radiusX, double radiusY, Colour colour);
    // The shape, moved and out of focus; or everything but that.
    void Soft(const Shape& shape, Point offset, double blur, Colour colour, bool inverted = false);
    void Sheet(const Canvas& other);

    // Makes the marks on a sheet of their own that reaches no further than `box`, then lays it down.
    void Layer(const Box& box, double opacity, const Marks& marks);
    void Within(const Shape& shape, const Marks& marks);
    void With(cairo_operator_t blend, const Marks& marks);
    // Marks that show only on what the current sheet already holds, as a shadow does.
    void Atop(const Marks& marks) { With(CAIRO_OPERATOR_ATOP, marks); }
    void Placed(Point origin, Point scale, double angle, const Marks& marks);

    Fog fog;

private:
    void Use(Colour colour);

    Box m_bounds;
    Surface m_surface;
    std::shared_ptr<cairo_t> m_context;
};

}  // namespace paint
