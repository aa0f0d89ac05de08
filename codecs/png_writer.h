#pragma once
// Writing a bitmap as an 8-bit RGB PNG file, for the tools' contact sheets.

#include <string>

#include "graphics/bitmap.h"

namespace codecs {

// True where the build can write PNG files (natively, through libpng); the Windows build
// cannot, and its SavePngFile only throws.
bool CanWritePng();

// Writes the bitmap (either pixel format) as an 8-bit RGB PNG file. Throws EFOpenError when the
// file cannot be created, EInOutError when writing fails (the partial file is removed), and
// EInvalidGraphic for an empty bitmap or where PNG writing is not available.
void SavePngFile(const graphics::Bitmap& bitmap, const std::string& path);

}  // namespace codecs
