// brondel-bake-art DRAWING SHARED FONT_FOLDER OUT: cuts a drawing into its shapes, each with its bounds and
// its coverage for hit tests, in the records that platform/display/Library.cpp reads.
#include <cstdio>

#include <jpeglib.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>

#include "Outline.h"
#include "ShapeExpander.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Records.h"
#include "platform/Xml.h"
#include "platform/display/ArtXml.h"

namespace {

// Bitmaps get two pixels to a drawing unit along each axis: a canvas of 30 by 20 becomes 60 by 40
// pixels, and its coverage is still 30 by 20 bits.
constexpr int BITMAP_SCALE = 2;
constexpr int JPEG_QUALITY = 92;
// Out of 255, so roughly a tenth. Fainter pixels count as empty in the coverage.
constexpr unsigned FAINTEST_SOLID_ALPHA = 24;
constexpr Rect WHOLE_DRAWING{-2048, -2048, 4096, 4096};

using Svg = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Turns a parse failure into an exception, which main reports with the name of the shape.
Svg OpenSvg(const std::string& text) {
    GError* error = nullptr;
    Svg svg(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error),
            g_object_unref);
    if (!svg) throw std::runtime_error(error->message);
    return svg;
}

// The text must have been expanded with WHOLE_DRAWING as its view. The view here has the same size
// but starts at 0, so one unit stays one unit and only the corner shifts: ink at x 2058 lies at
// 2058 - 2048 = 10 in the drawing.
Rect Measure(const std::string& text) {
    const RsvgRectangle view{0, 0, WHOLE_DRAWING.width, WHOLE_DRAWING.height};
    RsvgRectangle ink{};
    rsvg_handle_get_geometry_for_layer(OpenSvg(text).get(), nullptr, &view, &ink, nullptr, nullptr);
    if (ink.width <= 0 || ink.height <= 0) throw std::runtime_error("it draws nothing");
    return {ink.x + WHOLE_DRAWING.x, ink.y + WHOLE_DRAWING.y, ink.width, ink.height};
}

// The pixels of a rendered picture, premultiplied.
class Pixels {
public:
    // Members are initialised in the order of their declaration, so both sizes must stay declared
    // before the surface that is created from them.
    Pixels(const std::string& text, const Rect& canvas, int scale)
        : m_width(RoundToInt(canvas.width) * scale),
          m_height(RoundToInt(canvas.height) * scale),
          m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height),
                    cairo_surface_destroy) {
        cairo_t* cairo = cairo_create(m_surface.get());
        const RsvgRectangle view{0, 0, static_cast<double>(m_width), static_cast<double>(m_height)};
        GError* error = nullptr;
        const bool bRendered = rsvg_handle_render_document(OpenSvg(text).get(), cairo, &view, &error);
        // Released before the result is checked, so that the throw below cannot leak it. The
        // surface already has an owner in m_surface.
        cairo_destroy(cairo);
        if (!bRendered) throw std::runtime_error(error->message);
        // Cairo requires this before the pixel memory is read directly, as Row does.
        cairo_surface_flush(m_surface.get());
    }

    // A bit for each `scale` by `scale` pixels.
    std::string Coverage(int scale) const {
        const int width = m_width / scale;
        // Rounded up to whole bytes: 31 by 20 bits make 620, and (620 + 7) / 8 gives 78. Rows are
        // not padded, so one may begin in the middle of a byte. The scale must divide both sides,
        // as the one that the surface was made with does.
        std::string bits(static_cast<std::size_t>((width * (m_height / scale) + 7) / 8), '\0');
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                // With scale 2 and a width of 31, pixel (5, 3) falls in column 2 of row 1. That is
                // bit 33: byte 4, second bit from the lowest.
                const int bit = y / scale * width + x / scale;
                // ARGB32 keeps alpha in the top eight bits of the word. One solid pixel is enough
                // to set the bit of its block.
                if (At(x, y) >> 24 >= FAINTEST_SOLID_ALPHA)
                    bits[static_cast<std::size_t>(bit / 8)] |= static_cast<char>(1 << bit % 8);
            }
        }
        return bits;
    }

    std::string Png() const {
        std::string bytes;
        // Cairo delivers the file in pieces. The lambda captures nothing, because it has to
        // convert to a plain function pointer; the string arrives as its first argument.
        const auto append = [](void* to, const unsigned char* data, unsigned size) {
            static_cast<std::string*>(to)->append(reinterpret_cast<const char*>(data), size);
            return CAIRO_STATUS_SUCCESS;
        };
        cairo_surface_write_to_png_stream(m_surface.get(), append, &bytes);
        return bytes;
    }

    std::string Jpeg() const {
        jpeg_compress_struct jpeg{};
        jpeg_error_mgr errors{};
        jpeg.err = jpeg_std_error(&errors);
        jpeg_create_compress(&jpeg);
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&jpeg, &buffer, &size);
        jpeg.image_width = static_cast<JDIMENSION>(m_width);
        jpeg.image_height = static_cast<JDIMENSION>(m_height);
        jpeg.input_components = 4;
        // Four bytes a pixel with the last ignored, which is how ARGB32 lies in memory on a
        // little-endian machine. Alpha is lost, and as colours are premultiplied, transparent
        // areas turn black.
        jpeg.in_color_space = JCS_EXT_BGRX;
        // Needs the input colour space set above, and overwrites quality and sampling, so those
        // must follow it.
        jpeg_set_defaults(&jpeg);
        jpeg_set_quality(&jpeg, JPEG_QUALITY, TRUE);
        // Colour at full resolution, or ink lines bleed.
        jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;

        jpeg_start_compress(&jpeg, TRUE);
        for (int y = 0; y < m_height; ++y) {
            JSAMPROW row = Row(y);
            jpeg_write_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_compress(&jpeg);
        std::string bytes(reinterpret_cast<const char*>(buffer), size);
        jpeg_destroy_compress(&jpeg);
        // jpeg_mem_dest allocates the buffer with malloc and leaves it to the caller.
        std::free(buffer);
        return bytes;
    }

private:
    unsigned char* Row(int y) const {
        return cairo_image_surface_get_data(m_surface.get()) +
               y * cairo_image_surface_get_stride(m_surface.get());
    }
    std::uint32_t At(int x, int y) const { return reinterpret_cast<const std::uint32_t*>(Row(y))[x]; }

    int m_width;
    int m_height;
    Surface m_surface;
};

// Grows a box outwards to whole units: 1.3 to 4.2 becomes 1 to 5, so no edge is cut off and Pixels
// gets whole sides.
Rect OnWholePixels(const Rect& box) {
    const Vec2 corner{std::floor(box.x), std::floor(box.y)};
    return {corner.x, corner.y, std::ceil(box.Right()) - corner.x, std::ceil(box.Bottom()) - corner.y};
}

// Positions are relative to the pivot: a box at x 4 with its pivot at x 10 is written as starting
// at -6.
std::string About(Vec2 pivot, const Rect& box) {
    return Short(box.x - pivot.x) + ' ' + Short(box.y - pivot.y) + ' ' + Short(box.width) + ' ' +
           Short(box.height);
}

// Writes two records for a shape: a header with the art, then the pivot with the coverage. Each
// expansion gets a new ShapeExpander, since an expander keeps adding to one document.
void BakeShape(pugi::xml_node shape, const ShapeExpander::Index& index, const char* fonts,
               std::ostream& out) {
    using enum ShapeExpander::Purpose;
    // In the order of the words given to Choice below, whose result is compared with these values.
    enum Format { VECTOR, PNG, JPEG };

    const Vec2 pivot = ArtXml::Point(shape, "pivot").value_or(Vec2{});
    const auto given = ArtXml::Box(shape, "bounds");
    const Rect bounds =
        given ? *given : Measure(ShapeExpander(index, fonts, Geometry).Expand(shape, WHOLE_DRAWING));
    // Bleed widens the canvas alone. The bounds in the header stay those of the shape.
    const Rect canvas = OnWholePixels(bounds.Inflated(ArtXml::Number(shape, "bleed", 0)));
    const std::string svg = ShapeExpander(index, fonts, Picture).Expand(shape, canvas);

    const int format = ArtXml::Choice(shape, "bake", {"no", "png", "jpeg"});
    // A vector shape is still rendered, at one pixel a unit, but just for its coverage.
    const int scale = format == VECTOR ? 1 : BITMAP_SCALE;
    const Pixels pixels(svg, canvas, scale);

    const std::string header = shape.attribute("id").value() +
                               std::string(format == VECTOR ? " vector " : " bitmap ") +
                               About(pivot, bounds) + ' ' + About(pivot, canvas);
    out << Record{header, format == VECTOR ? svg
                          : format == PNG  ? pixels.Png()
                                           : pixels.Jpeg()}
        << Record{Short(pivot.x) + ' ' + Short(pivot.y), format == JPEG ? "" : pixels.Coverage(scale)};
}

// The index receives nodes that belong to the returned document, so the caller must keep that
// document for as long as it uses the index.
XmlDocument OpenDrawing(const char* path, ShapeExpander::Index& index) {
    const auto text = ReadFile(path);
    if (!text) throw std::runtime_error(std::string("cannot read ") + path);
    XmlDocument drawing = ParseXml(*text, path);

    ShapeExpander::Index own;
    for (const pugi::xpath_node& found : drawing->select_nodes("//*[@id]")) {
        const std::string id = found.node().attribute("id").value();
        if (!own.emplace(id, found.node()).second)
            throw std::runtime_error(path + (": the id \"" + id + "\" occurs twice"));
    }
    // Merging leaves ids that the index already has untouched. As main opens the drawing before
    // the shared file, the drawing's own elements win; a repeated id is an error just within one
    // file.
    index.merge(own);
    return drawing;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: brondel-bake-art DRAWING SHARED FONT_FOLDER OUT\n";
        return 2;
    }
    // Empty until the loop starts, so errors from opening a drawing are printed without a shape's
    // name.
    std::string place;
    try {
        ShapeExpander::Index index;
        const XmlDocument drawing = OpenDrawing(argv[1], index);
        const XmlDocument shared = OpenDrawing(argv[2], index);
        std::ofstream out(argv[4], std::ios::binary);
        for (const pugi::xml_node shape : drawing->document_element().children("g")) {
            place = std::string(argv[1]) + ": shape \"" + shape.attribute("id").value() + "\": ";
            if (!shape.attribute("id")) throw std::runtime_error("it needs an id");
            BakeShape(shape, index, argv[3], out);
        }
        return out.flush() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "brondel-bake-art: " << place << error.what() << '\n';
        return 1;
    }
}
