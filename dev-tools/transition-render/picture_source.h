#pragma once
// Reading the renderer's input pictures.

#include <string>

#include "graphics/bitmap.h"

namespace render {

// The picture in a BMP or JPEG file (chosen by the extension), in the device format.
// Throws the loaders' errors: EFOpenError, EInOutError, EInvalidGraphic.
graphics::Bitmap LoadPictureBitmap(const std::string& path);

}  // namespace render
