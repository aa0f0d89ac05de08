#pragma once
// The transition styles: numbers 0 to 127, each with a fixed name (the style table).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/bitmap.h"

namespace transition {

using TShowStyle = std::uint8_t;
inline constexpr int StyleCount = 128;

// How a style delivers its drawing to the compose step of a frame.
enum class StyleClass {
  Rectangle,  // sets the destination and source rectangles of one stretching copy
  Region,     // returns a clip region through which the new picture is drawn
  Pixel,      // writes the frame's pixels itself
};

// The table's name for a style; an empty view for a number outside 0..127.
std::string_view StyleName(int style);
// The first style from 0 upward whose name equals text, ignoring case; none when no name does.
std::optional<TShowStyle> StyleByName(std::string_view text);
StyleClass ClassOfStyle(int style);

// The pixel format the style needs for the new image and the frame bitmap: the pixel styles
// read and write 24-bit rows directly, every other style uses the device format.
graphics::PixelFormat FrameFormatForStyle(int style);

}  // namespace transition
