#pragma once
// Row-level pixel moves between the two formats; the inner loops of every canvas operation.

#include <cstddef>
#include <cstdint>

#include "graphics/bitmap.h"

namespace graphics {

inline int bytesPerPixelOf(PixelFormat format) { return format == PixelFormat::Device32 ? 4 : 3; }

// Copies count pixels from source (in sourceFormat) to target (in targetFormat). The unused
// fourth byte of a device pixel is written as 0.
void convertRow(const std::uint8_t* source, PixelFormat sourceFormat, std::uint8_t* target,
                PixelFormat targetFormat, int count);

// Copies count pixels picked by columns (source pixel indices, one per target pixel).
void gatherRow(const std::uint8_t* source, PixelFormat sourceFormat, const int* columns, std::uint8_t* target,
               PixelFormat targetFormat, int count);

// Writes count pixels of one colour.
void fillRow(std::uint8_t* target, PixelFormat format, int count, Color color);

}  // namespace graphics
