#pragma once
// The row kernel of a split drawing: one row taken from two pictures of the target's format,
// inside where the row's spans cover it and outside elsewhere. Region styles draw every frame
// this way, with up to dozens of spans a row a few pixels wide, so a row is one call that moves
// its runs with inline vector copies instead of one library copy per run.

#include <cstddef>
#include <cstdint>

#include "graphics/region.h"

namespace graphics {

// Writes width pixels of pixelBytes bytes to target: inside's within the spans, outside's
// elsewhere. The spans are a band's (sorted, apart) and lie within [0, width); the rows do not
// overlap. Nothing outside the three rows' first width pixels is read or written.
void SplitRow(std::uint8_t* target, const std::uint8_t* inside, const std::uint8_t* outside, int width,
              int pixelBytes, const Region::Span* spans, std::size_t spanCount);

}  // namespace graphics
