#pragma once
// The digest the comparison tools print for a bitmap: two builds that print the same digests drew
// or decoded the same pixels.

#include <cstdint>

#include "graphics/bitmap.h"

namespace tools {

// FNV-1a over the visible bytes of every row (row padding is left out).
inline std::uint64_t BitmapDigest(const graphics::Bitmap& bitmap) {
  std::uint64_t digest = 1469598103934665603ull;
  const int rowBytes = bitmap.Width() * bitmap.BytesPerPixel();
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* row = bitmap.Row(y);
    for (int x = 0; x < rowBytes; ++x) digest = (digest ^ row[x]) * 1099511628211ull;
  }
  return digest;
}

}  // namespace tools
