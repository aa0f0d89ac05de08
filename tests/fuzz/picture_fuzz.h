#pragma once
// An arbitrary file decoded as the picture holder decodes a file of the given kind: by the
// decoder its extension names, which checks the size limits before it allocates, and the
// result kept in a holder.
//
// The holder's own file reading (codecs::ReadPictureFile) is left out: it only reads the bytes whole,
// and under AddressSanitizer its 1 MiB read buffer costs each input about 20 ms of page faults,
// which would cut the inputs tried twentyfold. The unit tests cover it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "tests/fuzz/fuzz_support.h"
#include "graphics/bitmap.h"
#include "codecs/picture.h"
#include "graphics/picture_limits.h"

namespace fuzz {

// Every byte of every row of a picture is read, so that a bitmap smaller than its stated size
// shows under AddressSanitizer.
inline unsigned TouchEveryPixel(const graphics::Bitmap& bitmap) {
  unsigned sum = 0;
  const std::size_t rowBytes = static_cast<std::size_t>(bitmap.Width()) * bitmap.BytesPerPixel();
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* row = bitmap.Row(y);
    for (std::size_t x = 0; x < rowBytes; ++x) sum += row[x];
  }
  return sum;
}

// Keeps a decoded picture in a holder and checks it against the size limits.
inline void KeepInPictureHolder(graphics::Bitmap picture) {
  codecs::Picture holder;
  holder.SetGraphic(std::move(picture));
  const std::int64_t width = holder.Width();
  const std::int64_t height = holder.Height();
  Expect(width > 0 && height > 0 && width <= graphics::kMaxPictureSide && height <= graphics::kMaxPictureSide &&
             static_cast<std::uint64_t>(width * height) <= graphics::kMaxPicturePixels,
         "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels was decoded");
  gSink = TouchEveryPixel(*holder.Graphic());
}

}  // namespace fuzz
