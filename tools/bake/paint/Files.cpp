/*
 * Saves a canvas as JPEG or PNG. SaveJpeg writes the file and then decodes it into the same
 * surface, so the canvas afterwards holds the pixels that the file really gives, losses included.
 * SavePng leaves the canvas unchanged and keeps its transparency.
 */
#include "Files.h"

#include <cstdio>

// Needs FILE and size_t to be declared first.
#include <jpeglib.h>

namespace paint {
namespace {

constexpr int JPEG_QUALITY = 88;

std::shared_ptr<FILE> Open(const std::filesystem::path& file, const char* mode) {
    FILE* stream = std::fopen(file.c_str(), mode);
    if (!stream) throw std::runtime_error("cannot open " + file.string());
    // The stream closes when the last holder lets go of it.
    return {stream, std::fclose};
}

JSAMPROW Row(cairo_surface_t* surface, JDIMENSION y) {
    // Rows are a stride apart, which may be more than four bytes times the width.
    return cairo_image_surface_get_data(surface) + y * JDIMENSION(cairo_image_surface_get_stride(surface));
}

void Write(cairo_surface_t* surface, FILE* stream) {
    jpeg_error_mgr errors;
    jpeg_compress_struct jpeg;
    // The standard handler ends the process on a fatal JPEG error, so no exception comes from
    // here.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, stream);
    jpeg.image_width = JDIMENSION(cairo_image_surface_get_width(surface));
    jpeg.image_height = JDIMENSION(cairo_image_surface_get_height(surface));
    jpeg.input_components = 4;
    jpeg.in_color_space = JCS_EXT_BGRA;
    // Defaults depend on the input colour space, so that is set before. They also overwrite the
    // other settings, so quality and sampling come after.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, JPEG_QUALITY, TRUE);
    // Colour at full resolution: decoders differ in how they enlarge it, which would show at an overlay's
    // edge.
    jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;
    jpeg.optimize_coding = TRUE;
    jpeg_start_compress(&jpeg, TRUE);
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW row = Row(surface, jpeg.next_scanline);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
}

void Read(cairo_surface_t* surface, FILE* stream) {
    jpeg_error_mgr errors;
    jpeg_decompress_struct jpeg;
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&jpeg);
    jpeg_stdio_src(&jpeg, stream);
    jpeg_read_header(&jpeg, TRUE);
    // Reading the header picks a default output format, so this has to follow it and precede the
    // start. The fourth byte comes back as opaque.
    jpeg.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&jpeg);
    // The surface must have the size of the picture, which holds because the file was just written
    // from it.
    while (jpeg.output_scanline < jpeg.output_height) {
        JSAMPROW row = Row(surface, jpeg.output_scanline);
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
}

}  // namespace

void SaveJpeg(Canvas& canvas, const std::filesystem::path& file) {
    cairo_surface_t* surface = canvas.Pixels().get();
    cairo_surface_flush(surface);
    // The stream lives only until the end of this statement, so the file is flushed and closed
    // before the next line reads it.
    Write(surface, Open(file, "wb").get());
    Read(surface, Open(file, "rb").get());
    cairo_surface_mark_dirty(surface);
}

void SavePng(const Canvas& canvas, const std::filesystem::path& file) {
    if (cairo_surface_write_to_png(canvas.Pixels().get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace paint
