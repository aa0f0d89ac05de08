#pragma once
// The fade's row kernels, in one variant per instruction set (graphics/instruction_set.h); each
// call runs the variant of the active set.

#include <cstddef>
#include <cstdint>

namespace transition {

// frame = ((100 - p) * frame + p * source) / 100, rounded down, for count bytes; p at most 100.
void BlendRow(std::uint8_t* frame, const std::uint8_t* source, std::size_t count, std::uint16_t p);

// A 24-bit frame row written as that blend of a device-format old row and a 24-bit new row, for
// count pixels: the old pixels are packed to three bytes in registers, never stored in between.
void BlendDeviceRowInto24(std::uint8_t* frame, const std::uint8_t* old, const std::uint8_t* source, int count,
                          std::uint16_t p);

}  // namespace transition
