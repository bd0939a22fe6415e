// The last step of every painting, which turns clean shapes into gouache on paper.
#include <array>

#include "Brushes.h"

namespace paint {
namespace {

constexpr int CHANNELS = 4;  // blue, green, red, alpha

// The painting as it was before, read between its pixels.
class Underpainting {
public:
    explicit Underpainting(cairo_surface_t* surface)
        : m_width(cairo_image_surface_get_width(surface)),
          m_height(cairo_image_surface_get_height(surface)),
          m_bytes(cairo_image_surface_get_data(surface),
                  cairo_image_surface_get_data(surface) + m_width * m_height * CHANNELS) {}

    std::array<double, 3> At(Point at) const {
        const double x = std::clamp(at.x, 0.0, m_width - 1.001), y = std::clamp(at.y, 0.0, m_height - 1.001);
        const double right = x - int(x), down = y - int(y);
        const unsigned char* above = &m_bytes[size_t((int(y) * m_width + int(x)) * CHANNELS)];
        const unsigned char* below = above + m_width * CHANNELS;
        std::array<double, 3> colour;
        for (size_t i = 0; i < colour.size(); ++i)
            colour[i] = (above[i] * (1 - right) + above[i + CHANNELS] * right) * (1 - down) +
                        (below[i] * (1 - right) + below[i + CHANNELS] * right) * down;
        return colour;
    }

private:
    int m_width;
    int m_height;
    std::vector<unsigned char> m_bytes;
};

}  // namespace

void PaintPaper(Canvas& canvas) {
    cairo_surface_t* surface = canvas.Pixels().get();
    cairo_surface_flush(surface);
    const Underpainting clean(surface);
    unsigned char* pixel = cairo_image_surface_get_data(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x, pixel += CHANNELS) {
            const Point at{double(x), double(y)}, slant{at.x * 0.8 - at.y * 0.6, at.x * 0.6 + at.y * 0.8};
            // No edge that a hand draws is quite straight.
            const Point tremor = Point{Noise(at, 9), Noise(slant, 9)} * 0.8;
            const std::array<double, 3> colour = clean.At(at + tremor);

            // Pigment pools in blotches, drags along the slant of the brush and settles in the paper's tooth;
            // the blotches run a little warmer or cooler than their colour.
            const double pool = Noise(slant, 53) + 0.6 * Noise(at, 17);
            const double drag = Noise({slant.x / 30, slant.y / 3.4}) * (0.6 + 0.4 * pool);
            const double density = 0.05 * pool + 0.06 * drag + 0.075 * Noise(slant, 1.9);
            const double warmth = 0.045 * Noise(at + slant * 0.5, 150);
            for (size_t i = 0; i < colour.size(); ++i) {
                const double pigment = (density - warmth * (double(i) - 1)) * (1.06 - colour[i] / 255);
                pixel[i] = static_cast<unsigned char>(std::clamp(colour[i] * (1 - pigment), 0.0, 255.0));
            }
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace paint
