#pragma once

#include <filesystem>

#include "Canvas.h"

namespace paint {

// Saves an opaque picture, and leaves on the canvas exactly what a reader of the file will see, so that an
// overlay cut from it afterwards matches the background pixel for pixel.
void SaveJpeg(Canvas& canvas, const std::filesystem::path& file);
void SavePng(const Canvas& canvas, const std::filesystem::path& file);

}  // namespace paint
