#pragma once
// Windows bitmap files (.bmp): reading the common variants, writing 24-bit files.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/bitmap.h"

namespace codecs {

// Decodes a whole .bmp file into a device-format bitmap. Reads the core, info, V2 to V5
// headers; 1, 4 and 8 bits with a palette, 16 and 32 bits plain or with bit-field masks, and
// 24 bits; bottom-up and top-down rows. Every header field is checked against the file before
// it is used: a truncated, lying or unsupported file throws EInvalidGraphic with the reason,
// and a picture beyond the size limits is refused before its pixels are allocated.
graphics::Bitmap DecodeBmp(std::span<const std::uint8_t> file);

// A 24-bit bottom-up .bmp file holding the bitmap (either pixel format). Throws
// EInvalidGraphic for an empty bitmap, which the format cannot hold.
std::vector<std::uint8_t> EncodeBmp(const graphics::Bitmap& bitmap);

// Writes EncodeBmp's bytes to path; EFOpenError when the file cannot be created, EInOutError
// when writing fails (the partial file is removed).
void SaveBmpFile(const graphics::Bitmap& bitmap, const std::string& path);

}  // namespace codecs
