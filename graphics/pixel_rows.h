#pragma once
// Row-level pixel moves between the two formats; the inner loops of every canvas operation.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/bitmap.h"

namespace graphics {

inline int BytesPerPixelOf(PixelFormat format) { return format == PixelFormat::Device32 ? 4 : 3; }

// Copies count pixels from source (in sourceFormat) to target (in targetFormat). The unused
// fourth byte of a device pixel is written as 0.
void ConvertRow(const std::uint8_t* source, PixelFormat sourceFormat, std::uint8_t* target,
                PixelFormat targetFormat, int count);

// Copies count >= 64 bytes between rows that do not overlap, by the active instruction set.
void CopyLongRow(std::uint8_t* target, const std::uint8_t* source, std::size_t count);

// Copies bytes between rows that do not overlap. Inline, because the spans of bar and grid
// regions are a few pixels wide: a call per span would cost more than the copy.
inline void CopyRowBytes(std::uint8_t* target, const std::uint8_t* source, std::size_t count) {
  if (count >= 64) {
    CopyLongRow(target, source, count);
  } else if (count >= 16) {
    // Whole 16-byte blocks, the last one overlapping the one before it.
    for (std::size_t i = 0; i + 16 < count; i += 16) std::memcpy(target + i, source + i, 16);
    std::memcpy(target + count - 16, source + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(target, source, 8);
    std::memcpy(target + count - 8, source + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(target, source, 4);
    std::memcpy(target + count - 4, source + count - 4, 4);
  } else {
    for (std::size_t i = 0; i < count; ++i) target[i] = source[i];
  }
}

// ConvertRow for rows that do not overlap, with short same-format runs copied inline.
inline void CopyPixels(const std::uint8_t* source, PixelFormat sourceFormat, std::uint8_t* target,
                       PixelFormat targetFormat, int count) {
  if (count <= 0) return;
  if (sourceFormat == targetFormat) {
    CopyRowBytes(target, source, static_cast<std::size_t>(count) * BytesPerPixelOf(sourceFormat));
  } else {
    ConvertRow(source, sourceFormat, target, targetFormat, count);
  }
}

// target[i] = mask[i] ? inside[i] : outside[i] for count bytes, where every mask byte is 0 or
// 0xFF. One pass at full width, whatever the number of runs in the mask.
void SelectBytes(std::uint8_t* target, const std::uint8_t* inside, const std::uint8_t* outside,
                 const std::uint8_t* mask, std::size_t count);

// Copies count pixels picked by columns (source pixel indices, one per target pixel).
void GatherRow(const std::uint8_t* source, PixelFormat sourceFormat, const int* columns, std::uint8_t* target,
               PixelFormat targetFormat, int count);

// Writes count pixels of one colour.
void FillRow(std::uint8_t* target, PixelFormat format, int count, Color color);

}  // namespace graphics
